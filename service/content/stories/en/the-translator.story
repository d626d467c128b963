title: The Translator
level: C1
verbs: hesitate, recognise, praise, hide
adjectives: invisible, contradictory, seamless

For twenty years Elena had translated other people's novels, lending her voice to characters she would never have invented herself.
= Двадцать лет Елена переводила чужие романы, отдавая свой голос персонажам, которых сама никогда бы не придумала.
She was proud of being invisible, since a good translation, she believed, should leave no fingerprints.
= Она гордилась своей незаметностью, ведь хороший перевод, считала она, не должен оставлять отпечатков пальцев.
So when a publisher asked her to finish a book whose author had died halfway through the final chapter, she hesitated for weeks.
= Поэтому, когда издатель попросил её закончить книгу, автор которой умер на середине последней главы, она несколько недель колебалась.

The manuscript came with boxes of notes, contradictory drafts and a single page of instructions that raised more questions than it answered.
= Вместе с рукописью пришли коробки заметок, противоречивые черновики и единственная страница указаний, которая порождала больше вопросов, чем давала ответов.
Reading them late at night, Elena began to recognise the author's hesitations, the jokes he had crossed out and the endings he had been afraid to choose.
= Читая их поздно ночью, Елена начала узнавать сомнения автора, вычеркнутые им шутки и концовки, которые он побоялся выбрать.
It felt less like work than like an unfinished conversation.
= Это было похоже не столько на работу, сколько на неоконченный разговор.

In the end she wrote the last pages in his rhythm but allowed herself one sentence of her own, hidden in the middle of a paragraph.
= В конце концов она написала последние страницы в его ритме, но позволила себе одно собственное предложение, спрятанное посреди абзаца.
Critics praised the seamless ending, and none of them noticed the joins.
= Критики хвалили безупречную концовку, и никто из них не заметил швов.
Only the author's widow wrote to her, thanking her for the one line her husband could never have written.
= Только вдова автора написала ей и поблагодарила за ту единственную строку, которую её муж никогда не смог бы написать.
