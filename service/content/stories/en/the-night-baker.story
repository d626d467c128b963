title: The Night Baker
level: A1
verbs: bake, sleep, open, smell
adjectives: warm, quiet, hungry

Omar is a baker.
He works at night.
The street is quiet and dark.

At two o'clock he makes the bread.
At four o'clock he bakes it.
The small shop is warm.

At six o'clock he opens the door.
People smell the bread and come in.
They are hungry, and Omar is happy.

At eight o'clock the shop is empty.
Omar goes home.
He sleeps all day.
