title: The Night Baker
level: A1
verbs: bake, sleep, open, smell
adjectives: warm, quiet, hungry

Omar is a baker.
= Омар — пекарь.
He works at night.
= Он работает ночью.
The street is quiet and dark.
= Улица тихая и тёмная.

At two o'clock he makes the bread.
= В два часа он делает хлеб.
At four o'clock he bakes it.
= В четыре часа он его печёт.
The small shop is warm.
= В маленькой лавке тепло.

At six o'clock he opens the door.
= В шесть часов он открывает дверь.
People smell the bread and come in.
= Люди чувствуют запах хлеба и заходят.
They are hungry, and Omar is happy.
= Они голодные, и Омар счастлив.

At eight o'clock the shop is empty.
= В восемь часов в лавке пусто.
Omar goes home.
= Омар идёт домой.
He sleeps all day.
= Он спит весь день.
