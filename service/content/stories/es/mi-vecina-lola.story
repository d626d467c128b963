title: Mi vecina Lola
level: A1
verbs: cantar, abrir, escuchar, llamar
adjectives: pequeño, alto, enfermo

Mi vecina se llama Lola.
= Мою соседку зовут Лола.
Tiene ochenta años y vive sola.
= Ей восемьдесят лет, и она живёт одна.
Su casa es pequeña y tiene muchas plantas.
= Её дом маленький, и в нём много растений.

Cada mañana, Lola abre la ventana y canta.
= Каждое утро Лола открывает окно и поёт.
Canta muy bien, pero muy alto.
= Она поёт очень хорошо, но очень громко.
Los vecinos escuchan y sonríen.
= Соседи слушают и улыбаются.

Un lunes, la ventana está cerrada.
= Однажды в понедельник окно закрыто.
No hay canción.
= Песни нет.
Yo llamo a la puerta y Lola abre.
= Я стучу в дверь, и Лола открывает.

Lola está enferma y no puede cantar.
= Лола больна и не может петь.
Hoy canto yo para ella.
= Сегодня для неё пою я.
Canto mal, pero Lola ríe mucho.
= Я пою плохо, но Лола много смеётся.
