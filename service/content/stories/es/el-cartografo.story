title: El cartógrafo
level: C2
verbs: trazar, advertir, entregar, discrepar
adjectives: intrincado, receloso, impecable

A mediados del siglo dieciocho, un cartógrafo al servicio de la Corona recibió el encargo de trazar el mapa de una comarca que, según los documentos oficiales, estaba deshabitada.
= В середине восемнадцатого века картограф на службе у Короны получил поручение составить карту края, который, согласно официальным документам, был необитаем.
Al llegar, descubrió no solo aldeas florecientes, sino una red de caminos tan intrincada que ningún forastero habría sabido recorrerla sin extraviarse.
= Прибыв на место, он обнаружил не только процветающие деревни, но и настолько запутанную сеть дорог, что ни один чужак не сумел бы пройти по ней, не заблудившись.
Los lugareños, recelosos, le advirtieron que un mapa demasiado fiel atraería inevitablemente a los recaudadores de impuestos.
= Настороженные местные жители предупредили его, что слишком точная карта неизбежно привлечёт сборщиков налогов.

Tras meses de vacilación, optó por una solución tan ingeniosa como arriesgada.
= После долгих месяцев колебаний он выбрал решение столь же остроумное, сколь и рискованное.
Entregó a sus superiores un mapa impecable en apariencia, pero sembrado de ríos imaginarios y montañas desplazadas, que conducía a los viajeros indeseados a parajes yermos.
= Он передал начальству карту, безупречную на вид, но полную вымышленных рек и смещённых гор, которая заводила нежеланных путников в пустынные места.
Para los aldeanos, en cambio, dibujó otra versión de una precisión asombrosa, que se transmitió de generación en generación.
= Для жителей деревень он, напротив, начертил другой вариант, поразительно точный, который передавался из поколения в поколение.

El engaño no se descubrió hasta que, dos siglos más tarde, unos historiadores compararon ambos documentos.
= Обман раскрылся лишь два столетия спустя, когда историки сравнили оба документа.
Hoy los especialistas discrepan sobre si aquel hombre fue un traidor, un benefactor o simplemente un artista que entendió que todo mapa es, en el fondo, una forma de relato.
= Сегодня специалисты спорят о том, был ли этот человек предателем, благодетелем или просто художником, который понял, что всякая карта — в сущности, разновидность рассказа.
Ambos mapas se exhiben ahora en la misma vitrina, como dos versiones irreconciliables de la verdad.
= Теперь обе карты выставлены в одной витрине, словно две непримиримые версии правды.
