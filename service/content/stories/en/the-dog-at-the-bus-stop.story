title: The Dog at the Bus Stop
level: A1
verbs: wait, give, look, find
adjectives: big, brown, sad, cold

Every morning, Lily waits for the bus.
= Каждое утро Лили ждёт автобус.
A big brown dog waits with her.
= Большая коричневая собака ждёт вместе с ней.
The dog has no name.
= У собаки нет имени.

Lily gives the dog some bread.
= Лили даёт собаке немного хлеба.
The dog is happy and sits near her.
= Собака рада и сидит рядом с ней.
When the bus comes, the dog looks sad.
= Когда приходит автобус, собака грустит.

One day it is cold, and the dog is not there.
= Однажды холодно, и собаки там нет.
Lily looks for it in the street.
= Лили ищет её на улице.
She finds it under a car.
= Она находит её под машиной.

Now the dog lives with Lily.
= Теперь собака живёт у Лили.
Its name is Bus.
= Её зовут Автобус.
Every morning they walk to the bus stop together.
= Каждое утро они вместе идут на остановку.
