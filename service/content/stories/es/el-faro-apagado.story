title: El faro apagado
level: B1
verbs: encender, navegar, recordar, confiar
adjectives: oscuro, valiente, antiguo

Durante cuarenta años, Tomás había encendido el faro cada noche.
Cuando el ayuntamiento instaló una luz automática, le dijeron que ya no lo necesitaban.
Tomás guardó sus llaves en un cajón y dejó de subir la escalera.

Una noche de tormenta, la luz automática se apagó.
Desde su ventana, Tomás vio un pequeño barco que navegaba hacia las rocas.
Sin pensarlo, cogió las llaves y corrió hacia el faro antiguo.

Subió los ciento veinte escalones en la oscuridad, recordando cada uno.
Encendió la vieja lámpara de aceite y giró el espejo con las manos.
El barco cambió de rumbo justo a tiempo.

A la mañana siguiente, los pescadores llamaron a su puerta para darle las gracias.
El alcalde también vino, un poco avergonzado.
Desde entonces, el faro tiene dos luces: la automática y la de Tomás, en la que todos confían.
