title: La bicicleta roja
level: A2
verbs: aprender, caer, intentar, llegar
adjectives: rojo, difícil, orgulloso

Cuando Marta cumplió ocho años, su abuelo le regaló una bicicleta roja.
Era preciosa, pero Marta no sabía montar.
Cada tarde practicaban juntos en el parque.

Al principio fue muy difícil.
Marta se cayó muchas veces y quería llorar.
"Inténtalo otra vez", le decía su abuelo con una sonrisa.

Un domingo, el abuelo soltó la bicicleta sin decir nada.
Marta pedaleó sola hasta el final del camino.
Cuando se dio cuenta, gritó de alegría.

Ahora Marta va al colegio en su bicicleta roja.
Siempre llega la primera.
Y su abuelo la mira desde la ventana, muy orgulloso.
