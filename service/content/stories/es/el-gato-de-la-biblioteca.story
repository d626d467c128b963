title: El gato de la biblioteca
level: A1
verbs: vivir, dormir, leer, buscar
adjectives: gris, grande, tranquilo

En la biblioteca del pueblo vive un gato gris.
Se llama Libro.
Es un gato grande y tranquilo.

Por la mañana, Libro duerme entre los diccionarios.
Por la tarde, los niños vienen a leer.
Libro se sienta con ellos.

Un día, una niña busca un cuento de piratas.
No lo encuentra.
Libro salta a una mesa y se sienta encima de un libro azul.

¡Es el cuento de piratas!
La niña ríe y lee el cuento con el gato.
Desde ese día, todos dicen que Libro es el mejor bibliotecario.
