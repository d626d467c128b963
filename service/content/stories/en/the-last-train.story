title: The Last Train
level: B1
verbs: miss, wait, decide, share
adjectives: empty, patient, unexpected

Clara had planned everything, except the traffic.
= Клара продумала всё, кроме пробок.
When she reached the station, the last train to the coast was pulling away.
= Когда она добралась до вокзала, последний поезд к побережью уже отходил.
She stood on the empty platform, holding a ticket that was suddenly useless.
= Она стояла на пустой платформе с билетом, который вдруг стал бесполезным.

An old man was sitting on a bench nearby, feeding crumbs to a pigeon.
= Неподалёку на скамейке сидел старик и кормил голубя крошками.
"Missed it too?" he asked, without looking up.
= «Тоже опоздали?» — спросил он, не поднимая глаз.
Clara nodded and sat down beside him, too tired to be polite.
= Клара кивнула и села рядом с ним, слишком уставшая, чтобы быть вежливой.

He told her that he had missed the same train every Friday for thirty years.
= Он рассказал ей, что каждую пятницу вот уже тридцать лет опаздывает на этот самый поезд.
At first she thought he was joking, but his eyes were patient and serious.
= Сначала она подумала, что он шутит, но его глаза были терпеливыми и серьёзными.
"The first time, I met my wife on this bench," he explained. "Now I come to remember her."
= «В первый раз я встретил на этой скамейке свою жену, — объяснил он. — Теперь я прихожу, чтобы вспомнить её».

They shared a flask of tea and talked until the first morning train arrived.
= Они пили чай из одной фляжки и разговаривали, пока не пришёл первый утренний поезд.
Clara decided that some delays are not really delays at all.
= Клара решила, что некоторые опоздания — вовсе не опоздания.
She waved to him from the window, and he lifted his cup in reply.
= Она помахала ему из окна, а он в ответ поднял свою чашку.
