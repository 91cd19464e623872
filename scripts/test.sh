#!/usr/bin/env bash
# Installs what is needed, builds and runs every test (widgets run offscreen),
# then runs the tests of the file readers again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600

# Outside input under AddressSanitizer/UBSan: image headers and resolution
# readers, the BMP reader, image loading and the decode mutation loop, INI and
# language files.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQLM_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$(nproc)" --target test_image test_platform test_shell
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 600 \
  -R 'ResolutionReaders|HeaderSize|BmpReader|LoadImageFile|PictureDecode|IniFile|LanguageFile|LanguageTexts|RecentFiles|NumberForms|PlainNumber|MaskNumber|LeadingNumber'

# Coverage-guided fuzzing of the readers of outside bytes: every corpus file
# (seeds and the reproducers of past findings) replayed once, then a short
# bounded run of each target.
QLM_FUZZ_JOBS="$(nproc)" bash scripts/fuzz.sh --smoke 20
