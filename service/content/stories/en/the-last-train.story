title: The Last Train
level: B1
verbs: miss, wait, decide, share
adjectives: empty, patient, unexpected

Clara had planned everything, except the traffic.
When she reached the station, the last train to the coast was pulling away.
She stood on the empty platform, holding a ticket that was suddenly useless.

An old man was sitting on a bench nearby, feeding crumbs to a pigeon.
"Missed it too?" he asked, without looking up.
Clara nodded and sat down beside him, too tired to be polite.

He told her that he had missed the same train every Friday for thirty years.
At first she thought he was joking, but his eyes were patient and serious.
"The first time, I met my wife on this bench," he explained. "Now I come to remember her."

They shared a flask of tea and talked until the first morning train arrived.
Clara decided that some delays are not really delays at all.
She waved to him from the window, and he lifted his cup in reply.
