title: A Map in the Attic
level: A2
verbs: find, climb, follow, dig
adjectives: old, dusty, strange, proud

Lena and her brother Sam were bored on a rainy Saturday.
Their grandmother said, "Go and look in the attic."
The attic was dusty and full of old boxes.

In one box they found a strange map.
It showed their own garden, with a big red cross under the apple tree.
"Treasure!" said Sam.

The next morning the rain stopped.
They took a spade and followed the map.
They dug for an hour under the apple tree.

At last they found a small metal box.
Inside there was a photo of their grandmother as a girl, with a note: "You found it. Well done!"
The children ran to the house, proud and laughing.
