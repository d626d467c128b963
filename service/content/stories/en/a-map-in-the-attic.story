title: A Map in the Attic
level: A2
verbs: find, climb, follow, dig
adjectives: old, dusty, strange, proud

Lena and her brother Sam were bored on a rainy Saturday.
= В дождливую субботу Лене и её брату Сэму было скучно.
Their grandmother said, "Go and look in the attic."
= Бабушка сказала: «Сходите посмотрите на чердаке».
The attic was dusty and full of old boxes.
= Чердак был пыльным и полным старых коробок.

In one box they found a strange map.
= В одной коробке они нашли странную карту.
It showed their own garden, with a big red cross under the apple tree.
= На ней был их собственный сад с большим красным крестом под яблоней.
"Treasure!" said Sam.
= «Клад!» — сказал Сэм.

The next morning the rain stopped.
= На следующее утро дождь прекратился.
They took a spade and followed the map.
= Они взяли лопату и пошли по карте.
They dug for an hour under the apple tree.
= Целый час они копали под яблоней.

At last they found a small metal box.
= Наконец они нашли маленькую металлическую коробку.
Inside there was a photo of their grandmother as a girl, with a note: "You found it. Well done!"
= Внутри лежала фотография их бабушки в детстве и записка: «Вы её нашли. Молодцы!»
The children ran to the house, proud and laughing.
= Гордые и смеющиеся, дети побежали к дому.
