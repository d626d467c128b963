title: La carta perdida
level: A2
verbs: prometer, escribir, llegar, leer
adjectives: perdido, grande, contento

El año pasado, mi hermano Pablo se fue a vivir a Canadá.
= В прошлом году мой брат Пабло уехал жить в Канаду.
Antes de salir, me prometió escribir una carta cada mes.
= Перед отъездом он пообещал мне писать письмо каждый месяц.
Pero pasaron tres meses y no llegó ninguna carta.
= Но прошло три месяца, а не пришло ни одного письма.

Un día, el cartero llamó a mi puerta con una caja grande.
= Однажды почтальон постучал в мою дверь с большой коробкой.
Dentro había tres cartas, unas fotos y un gorro de lana.
= Внутри были три письма, несколько фотографий и шерстяная шапка.
Pablo escribió mal la dirección, y la caja viajó primero a otra ciudad.
= Пабло неправильно написал адрес, и коробка сначала уехала в другой город.

Leí las cartas en el sofá, muy contento, y me reí mucho.
= Я прочитал письма на диване, очень довольный, и много смеялся.
Ahora, cuando hace frío, llevo el gorro de mi hermano.
= Теперь, когда холодно, я ношу шапку брата.
Y cada mes le escribo yo también.
= И каждый месяц я тоже ему пишу.
