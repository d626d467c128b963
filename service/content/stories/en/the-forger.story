title: The Forger
level: C2
verbs: forge, authenticate, concede, insist
adjectives: respectable, uncharacteristic, disarming

Throughout a career spanning four decades, Anton Weiss forged paintings so convincingly that several of them still hang, unquestioned, in respectable museums.
= За карьеру длиной в четыре десятилетия Антон Вайс подделывал картины так убедительно, что некоторые из них до сих пор висят в солидных музеях, не вызывая ни у кого сомнений.
He never regarded himself as a criminal, for in his own estimation he was a scholar of other men's brushstrokes, an interpreter rather than a thief.
= Он никогда не считал себя преступником, ведь, по его собственной оценке, он был исследователем чужих мазков, скорее толкователем, чем вором.
The irony that his most admired works bore other signatures amused him far more than it troubled him.
= Ирония того, что его самые почитаемые работы носили чужие подписи, скорее забавляла его, чем тревожила.

His downfall came not from a scientific analysis of pigments but from an uncharacteristic act of vanity.
= Его падение было вызвано не научным анализом пигментов, а несвойственным ему проявлением тщеславия.
Asked to authenticate a supposedly lost landscape, he could not resist pointing out a subtle flaw in the sky, a flaw that only its true painter could have known about.
= Когда его попросили подтвердить подлинность якобы утраченного пейзажа, он не удержался и указал на едва заметный изъян в небе, изъян, о котором мог знать только настоящий автор картины.
The expert beside him, a quiet woman with an excellent memory, drew the obvious conclusion.
= Эксперт рядом с ним, тихая женщина с превосходной памятью, сделала очевидный вывод.

At his trial, Weiss conceded everything with disarming candour, yet insisted that the pleasure viewers had taken in his canvases was no less genuine for being misdirected.
= На суде Вайс с обезоруживающей откровенностью признал всё, но настаивал, что удовольствие, которое зрители получали от его полотен, не становилось менее подлинным оттого, что было обращено не по адресу.
The court was unmoved, though a few journalists conceded that he had a point.
= Суд остался непреклонен, хотя некоторые журналисты признали, что в его словах есть резон.
In prison he painted only his own pictures, which, to his lasting bewilderment, nobody wished to buy.
= В тюрьме он писал только собственные картины, которые, к его неизменному недоумению, никто не хотел покупать.
