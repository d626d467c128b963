title: La última función
level: C1
verbs: despedirse, colocar, reunir, pertenecer
adjectives: gratuito, antiguo, reverente

El viejo cine del pueblo iba a cerrar después de sesenta años, y su propietario, don Ernesto, decidió despedirse con una última función gratuita.
= Старый кинотеатр посёлка должен был закрыться после шестидесяти лет работы, и его владелец, дон Эрнесто, решил попрощаться последним бесплатным сеансом.
Nadie esperaba gran cosa, porque hacía años que la sala apenas se llenaba y la mayoría de los vecinos veía las películas en el móvil.
= Никто особенно ничего не ждал, потому что зал уже много лет почти не заполнялся, а большинство жителей смотрели фильмы в телефоне.
Aun así, colocó carteles por todo el pueblo y preparó palomitas como en los mejores tiempos.
= И всё же он развесил афиши по всему посёлку и приготовил попкорн, как в лучшие времена.

Aquella noche, sin embargo, la cola daba la vuelta a la plaza.
= Однако в тот вечер очередь огибала всю площадь.
Había parejas que se habían conocido en esas butacas, abuelos que traían a sus nietos y antiguos acomodadores que se ofrecieron a trabajar una vez más.
= Пришли пары, познакомившиеся в этих креслах, дедушки с внуками и бывшие билетёры, вызвавшиеся поработать ещё раз.
Cuando se apagaron las luces, el murmullo se convirtió en un silencio casi reverente.
= Когда погас свет, гул сменился почти благоговейной тишиной.

Al terminar la película nadie se levantó, y alguien propuso fundar una asociación para salvar el cine.
= Когда фильм закончился, никто не встал, и кто-то предложил основать общество, чтобы спасти кинотеатр.
En pocos meses reunieron el dinero suficiente para arreglar el tejado y renovar el proyector.
= За несколько месяцев они собрали достаточно денег, чтобы починить крышу и обновить проектор.
Don Ernesto sigue vendiendo las entradas, aunque asegura que ahora el cine pertenece a todos.
= Дон Эрнесто по-прежнему продаёт билеты, хотя уверяет, что теперь кинотеатр принадлежит всем.
