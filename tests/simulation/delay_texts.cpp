// Prints what the generator writes for a list of requests, for the simulation scripts.
//
//   delay_texts NAME < requests
//
// Reads one delay in whole microseconds a line, as typed into the microsecond box, and
// writes one JSON object a line: {"micros": D, "call": ..., "listing": ...}. The two texts
// are those the window shows for the routine name NAME; a request that produces no texts
// is written with "micros" alone.

#include "delay/DelayRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <iostream>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: delay_texts NAME < requests\n";
        return 2;
    }
    const QString name = RoutineName(QString::fromLocal8Bit(argv[1]));

    std::int32_t micros = 0;
    while (std::cin >> micros) {
        QJsonObject record{{u"micros"_s, micros}};
        if (const std::optional<DelayTexts> texts = DelayTextsFor(micros, name, true)) {
            record.insert(u"call"_s, texts->callText);
            record.insert(u"listing"_s, texts->listing);
        }
        const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact);
        std::fwrite(line.constData(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    if (!std::cin.eof()) {
        std::cerr << "delay_texts: a request is not a whole number of microseconds\n";
        return 2;
    }
    return 0;
}
