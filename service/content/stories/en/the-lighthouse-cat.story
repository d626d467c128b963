title: The Lighthouse Cat
level: A2
verbs: climb, turn, stay, watch
adjectives: wet, black, stormy, lonely

Peter lived alone in an old lighthouse by the sea.
= Питер жил один в старом маяке у моря.
Every evening he climbed the stairs and turned on the light.
= Каждый вечер он поднимался по лестнице и включал свет.
Ships saw the light and stayed away from the rocks.
= Корабли видели свет и держались подальше от скал.

One stormy night, a wet black cat came to his door.
= Однажды бурной ночью к его двери пришла мокрая чёрная кошка.
Peter gave her some milk and a warm blanket.
= Питер дал ей молока и тёплое одеяло.
The cat stayed, and he called her Storm.
= Кошка осталась, и он назвал её Буря.

Storm liked to sit at the top of the lighthouse.
= Буря любила сидеть на самом верху маяка.
She watched the waves and the boats for hours.
= Она часами смотрела на волны и лодки.
Peter was not lonely any more.
= Питеру больше не было одиноко.
