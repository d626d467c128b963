title: El gato de la biblioteca
level: A1
verbs: vivir, dormir, leer, buscar
adjectives: gris, grande, tranquilo

En la biblioteca del pueblo vive un gato gris.
= В библиотеке посёлка живёт серый кот.
Se llama Libro.
= Его зовут Книжка.
Es un gato grande y tranquilo.
= Это большой и спокойный кот.

Por la mañana, Libro duerme entre los diccionarios.
= Утром Книжка спит среди словарей.
Por la tarde, los niños vienen a leer.
= Днём дети приходят читать.
Libro se sienta con ellos.
= Книжка садится рядом с ними.

Un día, una niña busca un cuento de piratas.
= Однажды девочка ищет сказку о пиратах.
No lo encuentra.
= Она её не находит.
Libro salta a una mesa y se sienta encima de un libro azul.
= Книжка прыгает на стол и садится на синюю книгу.

¡Es el cuento de piratas!
= Это сказка о пиратах!
La niña ríe y lee el cuento con el gato.
= Девочка смеётся и читает сказку вместе с котом.
Desde ese día, todos dicen que Libro es el mejor bibliotecario.
= С того дня все говорят, что Книжка — лучший библиотекарь.
