// Prints the instruction table as the look-up shows it, for the simulation scripts.
//
//   instruction_rows
//
// Writes one JSON object a row, in index order: {"index": I, "mnemonic": ...,
// "description": ..., "bytes": B, "cycles": C}, from the table as LoadInstructionTable fills it.

#include "reference/Module1.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main()
{
    Module1::LoadInstructionTable();
    for (int i = 0; i < Module1::InstructionCount; ++i) {
        const InstructionEntry &row = Module1::InstructionTable[i];
        const QJsonObject record{{u"index"_s, i},
                                 {u"mnemonic"_s, row.Mnemonic},
                                 {u"description"_s, row.Description},
                                 {u"bytes"_s, row.ByteCount},
                                 {u"cycles"_s, row.CycleCount}};
        const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact);
        std::fwrite(line.constData(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
