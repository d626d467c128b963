#include "coin_count.h"

QString coinCount(qint64 coins)
{
    const qint64 size = coins < 0 ? -coins : coins;
    const qint64 lastTwo = size % 100;
    const qint64 last = size % 10;
    const char16_t* noun = u"монет";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            noun = u"монета";
        else if (last >= 2 && last <= 4)
            noun = u"монеты";
    }
    return QString::number(coins) + QLatin1Char(' ') + QString::fromUtf16(noun);
}
