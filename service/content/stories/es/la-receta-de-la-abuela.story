title: La receta de la abuela
level: B1
verbs: pedir, faltar, preparar, probar
adjectives: famoso, lleno, importante

Cuando murió mi abuela, lo único que pedí fue su cuaderno de recetas.
= Когда умерла моя бабушка, единственное, о чём я попросила, была её тетрадь с рецептами.
Estaba lleno de manchas de aceite y de notas escritas en los márgenes.
= Она была вся в масляных пятнах и заметках на полях.
Sin embargo, faltaba la receta más importante, la de su famoso pastel de naranja.
= Однако не хватало самого важного рецепта, рецепта её знаменитого апельсинового пирога.

Durante meses intenté prepararlo de memoria, pero nunca salía igual.
= Много месяцев я пыталась испечь его по памяти, но он никогда не получался таким же.
Mi madre decía que le faltaba azúcar, y mi tío, que le sobraba harina.
= Мама говорила, что в нём не хватает сахара, а дядя — что в нём слишком много муки.
Al final llamé a una vieja amiga de mi abuela, que vivía en el pueblo.
= В конце концов я позвонила старой подруге бабушки, которая жила в деревне.

Ella se rió y me explicó el secreto: una cucharada de miel y mucha paciencia.
= Она рассмеялась и объяснила мне секрет: ложка мёда и много терпения.
Mi abuela nunca lo escribió porque quería que la gente la visitara para probarlo.
= Бабушка так и не записала его, потому что хотела, чтобы люди приходили к ней в гости попробовать пирог.
Ahora lo preparo cada domingo, y mi casa siempre está llena.
= Теперь я пеку его каждое воскресенье, и мой дом всегда полон.
