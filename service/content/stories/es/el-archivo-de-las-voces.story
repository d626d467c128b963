title: El archivo de las voces
level: C1
verbs: grabar, conservar, recuperar, digitalizar
adjectives: corriente, húmedo, digno

Durante la posguerra, mi bisabuelo trabajó como técnico en una emisora de radio y, sin que nadie se lo pidiera, empezó a grabar a la gente corriente.
= В послевоенные годы мой прадед работал техником на радиостанции и, хотя никто его об этом не просил, начал записывать голоса простых людей.
Vendedores ambulantes, lavanderas y niños que recitaban poemas: cualquier voz le parecía digna de conservarse.
= Уличные торговцы, прачки, дети, читавшие стихи: любой голос казался ему достойным того, чтобы его сохранить.
Cuando murió, las cintas quedaron olvidadas en un sótano húmedo durante casi medio siglo.
= Когда он умер, плёнки почти полвека пролежали забытыми в сыром подвале.

Las encontré por casualidad al vender la casa familiar, y estuve a punto de tirarlas sin escucharlas.
= Я нашла их случайно, когда продавала семейный дом, и чуть было не выбросила, не прослушав.
Por curiosidad, llevé una a un estudio donde un técnico paciente consiguió recuperar el sonido.
= Из любопытства я отнесла одну из них в студию, где терпеливый техник сумел восстановить звук.
Lo que oí me dejó sin palabras: una mujer cantaba una nana en un dialecto que hoy apenas se habla.
= То, что я услышала, лишило меня дара речи: женщина пела колыбельную на диалекте, на котором сегодня почти не говорят.

Desde entonces dedico los fines de semana a digitalizar el archivo y a buscar a los descendientes de aquellas voces.
= С тех пор я посвящаю выходные тому, чтобы оцифровать архив и найти потомков тех голосов.
Algunos lloran al reconocer a un padre o a una abuela, y otros se sorprenden de que alguien se tomara la molestia de escucharlos.
= Одни плачут, узнав отца или бабушку, а другие удивляются, что кто-то взял на себя труд их выслушать.
Empiezo a sospechar que mi bisabuelo no coleccionaba sonidos, sino dignidad.
= Я начинаю подозревать, что мой прадед собирал не звуки, а достоинство.
