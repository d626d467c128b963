title: The Wrong Suitcase
level: B1
verbs: open, call, arrive, laugh
adjectives: wrong, worried, full

After a long flight, Daniel took a black suitcase from the belt and went straight to his hotel.
= После долгого перелёта Дэниел снял с ленты чёрный чемодан и сразу поехал в гостиницу.
When he opened it, he found a red dress, a pair of dancing shoes and a notebook full of songs.
= Открыв его, он нашёл красное платье, пару туфель для танцев и блокнот, полный песен.
It was not his suitcase at all.
= Это был вовсе не его чемодан.

There was a name inside the notebook, Rosa Martin, and a phone number.
= Внутри блокнота было имя, Роза Мартин, и номер телефона.
Daniel called, and a worried voice answered immediately.
= Дэниел позвонил, и взволнованный голос сразу ответил.
Rosa was a singer, and she had a concert that evening in the same city.
= Роза была певицей, и в тот вечер у неё был концерт в том же городе.

Daniel took a taxi to the theatre and arrived just before the show.
= Дэниел взял такси до театра и приехал прямо перед началом.
Rosa laughed when she saw him, because she was holding his suitcase.
= Роза рассмеялась, увидев его, потому что держала в руках его чемодан.
That night he listened to her songs from the front row.
= В тот вечер он слушал её песни из первого ряда.
