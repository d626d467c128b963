title: El faro apagado
level: B1
verbs: encender, navegar, recordar, confiar
adjectives: oscuro, valiente, antiguo

Durante cuarenta años, Tomás había encendido el faro cada noche.
= Сорок лет Томас каждую ночь зажигал маяк.
Cuando el ayuntamiento instaló una luz automática, le dijeron que ya no lo necesitaban.
= Когда мэрия установила автоматический свет, ему сказали, что он больше не нужен.
Tomás guardó sus llaves en un cajón y dejó de subir la escalera.
= Томас убрал ключи в ящик и перестал подниматься по лестнице.

Una noche de tormenta, la luz automática se apagó.
= Однажды в грозовую ночь автоматический свет погас.
Desde su ventana, Tomás vio un pequeño barco que navegaba hacia las rocas.
= Из своего окна Томас увидел маленькое судно, которое шло прямо на скалы.
Sin pensarlo, cogió las llaves y corrió hacia el faro antiguo.
= Не раздумывая, он схватил ключи и побежал к старому маяку.

Subió los ciento veinte escalones en la oscuridad, recordando cada uno.
= Он поднялся в темноте по ста двадцати ступеням, помня каждую.
Encendió la vieja lámpara de aceite y giró el espejo con las manos.
= Он зажёг старую масляную лампу и повернул зеркало руками.
El barco cambió de rumbo justo a tiempo.
= Судно изменило курс как раз вовремя.

A la mañana siguiente, los pescadores llamaron a su puerta para darle las gracias.
= На следующее утро рыбаки постучали в его дверь, чтобы поблагодарить его.
El alcalde también vino, un poco avergonzado.
= Пришёл и мэр, немного смущённый.
Desde entonces, el faro tiene dos luces: la automática y la de Tomás, en la que todos confían.
= С тех пор у маяка два огня: автоматический и огонь Томаса, которому все доверяют.
