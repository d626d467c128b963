title: La entrevista
level: B2
verbs: repasar, esconder, fingir, confesar
adjectives: convencido, nervioso, natural

Lucía llevaba meses buscando trabajo cuando por fin la llamaron para una entrevista en una editorial.
= Лусия несколько месяцев искала работу, когда её наконец пригласили на собеседование в издательство.
La noche anterior apenas durmió, y repasó sus respuestas una y otra vez, convencida de que se quedaría en blanco.
= Накануне ночью она почти не спала и снова и снова повторяла свои ответы, уверенная, что от волнения всё забудет.
Por la mañana, con las prisas, se puso un zapato negro y otro marrón.
= Утром второпях она надела одну чёрную туфлю и одну коричневую.

Lo descubrió en el ascensor, demasiado tarde para volver a casa.
= Она заметила это в лифте, когда возвращаться домой было уже поздно.
Durante la entrevista intentó esconder los pies debajo de la silla, pero la directora los vio enseguida.
= Во время собеседования она пыталась спрятать ноги под стулом, но директор сразу их заметила.
En lugar de fingir, Lucía se echó a reír y le contó lo nerviosa que estaba.
= Вместо того чтобы притворяться, Лусия рассмеялась и рассказала, как сильно волнуется.

Para su sorpresa, la directora le confesó que una vez había ido a una boda con el vestido al revés.
= К её удивлению, директор призналась, что однажды пришла на свадьбу в платье наизнанку.
La conversación fue tan natural que Lucía olvidó todas las respuestas que había preparado.
= Разговор получился таким непринуждённым, что Лусия забыла все заготовленные ответы.
Una semana después empezó a trabajar allí, y desde entonces guarda aquellos zapatos en su despacho como amuleto.
= Через неделю она вышла там на работу и с тех пор хранит те туфли в своём кабинете как талисман.
