title: The Beekeeper's Inheritance
level: C1
verbs: expect, persuade, harvest, impose
adjectives: absurd, reluctant, restless

When her uncle left her his house in the hills, Nadia expected debts and damp walls, not forty hives of bees.
= Когда дядя оставил Наде свой дом в горах, она ожидала долгов и сырых стен, а не сорока ульев с пчёлами.
She had spent her whole adult life in offices, and the idea of looking after thousands of stinging insects seemed absurd.
= Всю взрослую жизнь она провела в офисах, и мысль о том, чтобы ухаживать за тысячами жалящих насекомых, казалась ей нелепой.
Her first instinct was to sell everything as quickly as possible.
= Первым её порывом было продать всё как можно скорее.

An elderly neighbour persuaded her to wait until the end of the season, and she reluctantly agreed to learn the basics.
= Пожилой сосед уговорил её подождать до конца сезона, и она нехотя согласилась освоить азы.
He taught her to move slowly, to read the mood of a hive from its sound and to respect the bees rather than fear them.
= Он научил её двигаться медленно, угадывать настроение улья по его звуку и уважать пчёл, а не бояться их.
Gradually the work that had seemed so alien began to impose a calm rhythm on her restless days.
= Постепенно работа, казавшаяся такой чуждой, начала придавать её беспокойным дням спокойный ритм.

By the autumn she had harvested more honey than she could possibly eat, and the calls of the estate agent went unanswered.
= К осени она собрала больше мёда, чем могла бы съесть, а звонки агента по недвижимости оставались без ответа.
In a drawer she found her uncle's diaries and discovered that he, too, had once arrived intending to stay for a single summer.
= В ящике она нашла дневники дяди и узнала, что он тоже когда-то приехал, собираясь остаться всего на одно лето.
Nadia has not left since.
= С тех пор Надя так и не уехала.
