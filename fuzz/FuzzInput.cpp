/*
 * Cuts raw fuzzer bytes into texts, either at separators or by a length byte.
 */
#include "FuzzInput.h"

QStringList TextsOf(const std::uint8_t *data, std::size_t size)
{
    QStringList texts;
    std::size_t start = 0;
    // Runs one step past the last byte to close the final text, so even empty input gives one
    // empty text.
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0xFF) {
            texts.append(QString::fromUtf8(reinterpret_cast<const char *>(data + start), qsizetype(i - start)));
            start = i + 1;
        }
    }
    return texts;
}

QString FuzzBytes::utf8(int most)
{
    QByteArray bytes;
    // With `most` 3, a length byte of 6 gives 6 % 4 = 2 bytes.
    for (int count = next() % (most + 1); count > 0; --count)
        bytes += char(next());
    return QString::fromUtf8(bytes);
}
