title: The Borrowed Violin
level: B2
verbs: lend, refuse, suspect, realise
adjectives: stubborn, temporary, unusual

When Mara's violin was stolen two weeks before the competition, her teacher lent her his own, an instrument older than the building they practised in.
= Когда у Мары за две недели до конкурса украли скрипку, учитель одолжил ей свою — инструмент старше здания, в котором они занимались.
It was beautiful but stubborn, and for days it refused to sound the way she wanted.
= Скрипка была красивой, но упрямой и много дней не желала звучать так, как хотелось Маре.
Mara began to suspect that the violin simply did not like her.
= Мара начала подозревать, что скрипка её просто невзлюбила.

"You are fighting it," her teacher said after listening for a while.
= «Ты с ней борешься», — сказал учитель, послушав какое-то время.
"An old instrument has its own habits, and you have to find out what it wants to say."
= «У старого инструмента свои привычки, и тебе нужно понять, что он хочет сказать».
So she stopped forcing the notes and started playing more slowly, paying attention to every change in the sound.
= Тогда она перестала выжимать ноты и начала играть медленнее, прислушиваясь к каждому изменению звука.

By the day of the competition, the violin and its temporary owner had reached an understanding.
= Ко дню конкурса скрипка и её временная хозяйка пришли к взаимопониманию.
Mara did not win first prize, but the judges mentioned the unusual warmth of her tone.
= Мара не получила первую премию, но судьи отметили необычайную теплоту её звучания.
When she gave the violin back, she realised she would miss it more than the one she had lost.
= Возвращая скрипку, она поняла, что будет скучать по ней больше, чем по той, которую потеряла.
