title: El pintor de puertas
level: B2
verbs: pintar, quejarse, cobrar, obedecer
adjectives: triste, intenso, dispuesto

Al llegar al barrio, Julián se dio cuenta de que todas las puertas de la calle estaban pintadas del mismo gris triste.
= Переехав в этот район, Хулиан заметил, что все двери на улице выкрашены в один и тот же унылый серый цвет.
Como era pintor y no tenía mucho trabajo, se ofreció a pintar la de su vecina sin cobrarle nada.
= Поскольку он был художником и работы у него было немного, он предложил покрасить дверь соседки бесплатно.
Ella eligió un amarillo tan intenso que al principio los demás vecinos se quejaron.
= Она выбрала такой яркий жёлтый, что поначалу остальные соседи жаловались.

Sin embargo, pocas semanas después, el panadero le pidió una puerta verde, y la profesora del tercero, una azul con estrellas.
= Однако через несколько недель пекарь попросил у него зелёную дверь, а учительница с третьего этажа — синюю со звёздами.
Julián cobraba lo que cada uno podía pagar: a veces dinero, a veces una cena o una clase de guitarra.
= Хулиан брал с каждого столько, сколько тот мог заплатить: иногда деньгами, иногда ужином или уроком игры на гитаре.
Poco a poco, la calle se convirtió en un arcoíris que los turistas fotografiaban sin parar.
= Понемногу улица превратилась в радугу, которую туристы без конца фотографировали.

Cuando el ayuntamiento quiso obligar a los vecinos a volver al gris, nadie estuvo dispuesto a obedecer.
= Когда мэрия захотела заставить жителей вернуться к серому цвету, никто не согласился подчиниться.
Organizaron una votación, ganaron por mayoría y, de paso, descubrieron que se caían mucho mejor de lo que pensaban.
= Они провели голосование, победили большинством голосов и заодно обнаружили, что нравятся друг другу гораздо больше, чем думали.
Hoy la calle se conoce como la calle de Julián, aunque él insiste en que el mérito es de la vecina del amarillo.
= Сегодня улицу называют улицей Хулиана, хотя он настаивает, что заслуга принадлежит соседке с жёлтой дверью.
