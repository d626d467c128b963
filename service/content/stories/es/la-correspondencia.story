title: La correspondencia
level: C2
verbs: mantener, desmentir, defraudar, soportar
adjectives: asiduo, presencial, torpe

Durante treinta años, dos desconocidos mantuvieron una correspondencia asidua sin llegar a verse jamás, ella desde un faro gallego y él desde una pensión de Buenos Aires.
= Тридцать лет двое незнакомцев вели оживлённую переписку, так ни разу и не встретившись: она писала с галисийского маяка, а он — из пансиона в Буэнос-Айресе.
Se habían conocido por un error postal, una carta extraviada que ninguno de los dos tuvo el valor de devolver sin añadir unas líneas.
= Они познакомились из-за почтовой ошибки, заблудившегося письма, которое ни один из них не решился вернуть, не приписав несколько строк.
Con los años, aquellas líneas se convirtieron en páginas, y las páginas, en una intimidad que ninguna de sus relaciones presenciales llegó a igualar.
= С годами эти строки превратились в страницы, а страницы — в близость, с которой так и не сравнились никакие их отношения вживую.

Cuando por fin él anunció su visita, ella sintió un vértigo difícil de explicar.
= Когда он наконец объявил о своём приезде, она ощутила головокружение, которое трудно было объяснить.
Temía que el hombre real desmintiera al que había ido imaginando carta tras carta, y que ella misma defraudara a quien solo la conocía por escrito.
= Она боялась, что настоящий мужчина опровергнет того, кого она воображала письмо за письмом, и что сама она разочарует того, кто знал её лишь по письмам.
La víspera de su llegada estuvo a punto de escribirle para cancelarlo todo.
= Накануне его приезда она чуть было не написала ему, чтобы всё отменить.

No lo hizo, y el encuentro resultó tan torpe como ambos habían temido.
= Она этого не сделала, и встреча оказалась такой же неловкой, как оба и опасались.
Hablaron del tiempo, del viaje y de nada, hasta que él, incapaz de soportar el silencio, sacó un papel y se puso a escribirle allí mismo, a un metro de distancia.
= Они говорили о погоде, о дороге и ни о чём, пока он, не в силах вынести молчания, не достал листок и не начал писать ей прямо там, в метре от неё.
Ella leyó la nota, sonrió y le contestó del mismo modo, y así pasaron la tarde, en silencio, reconociéndose por fin.
= Она прочитала записку, улыбнулась и ответила ему тем же способом, и так они провели вечер в молчании, наконец узнавая друг друга.
