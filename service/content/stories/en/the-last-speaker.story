title: The Last Speaker
level: C2
verbs: dream, elude, vanish, preserve
adjectives: meticulous, meandering, untranslatable

By the time the linguist reached the village, Ilse was the last person alive who dreamed in the language of her childhood.
= К тому времени, как лингвистка добралась до деревни, Ильза оставалась последним живым человеком, видевшим сны на языке своего детства.
Her grandchildren understood a handful of phrases, mostly affectionate insults and the names of dishes, but nobody could answer her.
= Её внуки понимали горстку фраз, в основном ласковые ругательства и названия блюд, но ответить ей не мог никто.
She had grown accustomed to speaking it only to her goats and, occasionally, to the dead.
= Она привыкла говорить на нём лишь со своими козами и изредка с покойниками.

The recordings they made that winter were meticulous, covering verb tables, folk songs and the precise vocabulary of weather and grief.
= Записи, которые они сделали той зимой, были скрупулёзными и охватывали таблицы глаголов, народные песни и точную лексику погоды и горя.
Yet the linguist gradually became aware that something essential was eluding the microphone.
= И всё же лингвистка постепенно осознала, что нечто важное ускользает от микрофона.
What vanished with a language, she suspected, was not merely its grammar but a particular way of noticing the world.
= Она подозревала, что с языком исчезает не только его грамматика, но и особый способ замечать мир.

On the final evening Ilse told a long, meandering story whose point, if it had one, lay in its untranslatable puns.
= В последний вечер Ильза рассказала длинную, петляющую историю, смысл которой, если он вообще был, заключался в непереводимой игре слов.
The linguist laughed at the right moments without fully understanding why, and the old woman seemed content with that.
= Лингвистка смеялась в нужных местах, не вполне понимая почему, и старую женщину это, похоже, устраивало.
Some things, she remarked afterwards, are meant to be shared rather than preserved.
= Некоторые вещи, заметила она потом, созданы для того, чтобы ими делиться, а не чтобы их сохранять.
