#!/bin/sh
# Generates the zh_CN.UTF-8 locale, unless the machine has it: Wine opens the X input method
# (fcitx5 over XIM) for a program only in a locale in which X handles Chinese. It is enabled in
# /etc/locale.gen, so that Debian's locales package keeps it when it generates the locales again.
set -eu
if locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
    exit 0
fi
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Generating the locale zh_CN.UTF-8"
if grep -q '^# *zh_CN\.UTF-8 UTF-8' /etc/locale.gen; then
    $sudo sed -i 's/^# *\(zh_CN\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
elif ! grep -q '^zh_CN\.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
fi
$sudo locale-gen
