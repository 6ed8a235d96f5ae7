#pragma once
// Turns a fuzzer's bytes into what a user could type or paste.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The texts of the input: its bytes as UTF-8, cut at every byte 0xFF, which no UTF-8 text
// holds. Malformed sequences become U+FFFD, as a paste of such bytes would.
QStringList TextsOf(const std::uint8_t *data, std::size_t size);

// The bytes of an input read one by one from the front; past its end every byte reads as 0.
class FuzzBytes
{
public:
    FuzzBytes(const std::uint8_t *data, std::size_t size)
        : at(data)
        , end(data + size)
    {
    }

    bool done() const { return at == end; }
    std::uint8_t next() { return at < end ? *at++ : 0; }
    // Up to `most` bytes, as many as the next byte says, taken as UTF-8.
    QString utf8(int most);

private:
    const std::uint8_t *at;
    const std::uint8_t *end;
};
