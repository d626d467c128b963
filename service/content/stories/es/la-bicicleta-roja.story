title: La bicicleta roja
level: A2
verbs: aprender, caer, intentar, llegar
adjectives: rojo, difícil, orgulloso

Cuando Marta cumplió ocho años, su abuelo le regaló una bicicleta roja.
= Когда Марте исполнилось восемь лет, дедушка подарил ей красный велосипед.
Era preciosa, pero Marta no sabía montar.
= Он был чудесный, но Марта не умела кататься.
Cada tarde practicaban juntos en el parque.
= Каждый день после обеда они вместе тренировались в парке.

Al principio fue muy difícil.
= Сначала было очень трудно.
Marta se cayó muchas veces y quería llorar.
= Марта много раз падала, и ей хотелось плакать.
"Inténtalo otra vez", le decía su abuelo con una sonrisa.
= «Попробуй ещё раз», — говорил ей дедушка с улыбкой.

Un domingo, el abuelo soltó la bicicleta sin decir nada.
= Однажды в воскресенье дедушка молча отпустил велосипед.
Marta pedaleó sola hasta el final del camino.
= Марта сама доехала до конца дорожки.
Cuando se dio cuenta, gritó de alegría.
= Когда она это поняла, то закричала от радости.

Ahora Marta va al colegio en su bicicleta roja.
= Теперь Марта ездит в школу на своём красном велосипеде.
Siempre llega la primera.
= Она всегда приезжает первой.
Y su abuelo la mira desde la ventana, muy orgulloso.
= А дедушка смотрит на неё из окна и очень ею гордится.
