#pragma once
// Turns a fuzzer's bytes into what a user could type or paste.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The texts of the input: its bytes as UTF-8, cut at every byte 0xFF, which no UTF-8 text
// holds. Malformed sequences become U+FFFD, as a paste of such bytes would.
QStringList TextsOf(const std::uint8_t *data, std::size_t size);
