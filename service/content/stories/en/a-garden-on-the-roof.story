title: A Garden on the Roof
level: B2
verbs: assume, organise, threaten, prove
adjectives: flat, retired, sound

For years the flat roof of our building was used for nothing but drying laundry and storing broken furniture.
= Много лет плоскую крышу нашего дома использовали только для того, чтобы сушить бельё и хранить сломанную мебель.
Then Mrs Okafor, a retired nurse from the fourth floor, carried up a bag of soil and a few tomato plants.
= Потом миссис Окафор, медсестра на пенсии с четвёртого этажа, подняла наверх мешок земли и несколько кустов помидоров.
Most of the neighbours assumed it was a passing hobby that would not survive the summer.
= Большинство соседей решили, что это мимолётное увлечение, которое не переживёт лета.

However, by August the roof was covered in boxes of beans, herbs and sunflowers, and people had started to come up in the evenings.
= Однако к августу крыша была заставлена ящиками с фасолью, травами и подсолнухами, и люди стали подниматься туда по вечерам.
Someone brought chairs, someone else fixed an old lamp, and the teenagers from the second floor built a tank for rain water.
= Кто-то принёс стулья, кто-то починил старую лампу, а подростки со второго этажа соорудили бак для дождевой воды.
Neighbours who had ignored each other for a decade were suddenly exchanging recipes.
= Соседи, которые десять лет не замечали друг друга, вдруг начали обмениваться рецептами.

In the autumn the owner of the building threatened to close the roof for safety reasons.
= Осенью владелец дома пригрозил закрыть крышу из соображений безопасности.
Instead of giving up, the residents organised a meeting, hired an engineer and proved that the structure was perfectly sound.
= Вместо того чтобы сдаться, жильцы устроили собрание, наняли инженера и доказали, что конструкция совершенно надёжна.
The garden stayed, and so did the feeling that we all belonged to the same place.
= Сад остался, а вместе с ним и чувство, что все мы принадлежим одному и тому же месту.
