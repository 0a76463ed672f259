// Speed of the numeric core against what a programmer would reach for first:
// glibc's strtold (C locale) for the number entry and snprintf("%.2Lf") for the
// display format, on the same inputs in the same run. Both sides start from the
// UTF-16 text a Qt entry field holds and end with a UTF-16 caption, so the
// baseline pays for narrowing, mapping the decimal comma and widening.

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numeric.h"

namespace {

using zetrix::Separators;

const Separators polish{u',', u' '};
const Separators english{u'.', u','};

struct Entry {
    std::u16string text;
    Separators separators;
};

// What pupils type into the fields: small whole numbers and short decimals
// with the comma, now and then a long number, an exponent, stray blanks, and
// the usual mistakes (a letter, the point instead of the comma, an empty field,
// grouped thousands).
const std::vector<Entry> validEntries = {
    {u"12", polish},       {u"0,5", polish},         {u"-3,25", polish},   {u"123456789", polish},
    {u"1e20", polish},     {u"2,675", polish},       {u" 7 ", polish},     {u"100", polish},
    {u"3,14", polish},     {u"0,1", polish},         {u"999,996", polish}, {u"-0,004", polish},
    {u"45", polish},       {u"2", polish},           {u"12,5", polish},    {u"1234,5", polish},
    {u"0,045", polish},    {u"16777217", polish},    {u"7.25", english},   {u"250", english},
    {u"-1234567.891", english}, {u"1.5e3", english},
};
const std::vector<Entry> invalidEntries = {
    {u"abc", polish}, {u"1.5", polish}, {u"", polish}, {u"1 000", polish}, {u"12a", polish},
};

std::vector<Entry> entryMix()
{
    std::vector<Entry> mix = validEntries;
    mix.insert(mix.end(), invalidEntries.begin(), invalidEntries.end());
    return mix;
}

const std::vector<Entry> mixedEntries = entryMix();

// The baseline's reading of a field: narrow to the C locale's characters,
// write the regional decimal separator as '.' (refusing a '.' that is not the
// separator, or strtold would take 1.5 under a comma setting), strtold, and
// accept the text when nothing but blanks follows the number. On these inputs
// it gives the core's verdict. A refused text still has to reach the error box
// with its message, so it raises the core's failure. Kept out of line like the
// core's functions, which live in their own library.
[[gnu::noinline]] long double strtoldField(const Entry& entry)
{
    char buffer[128];
    const std::u16string& text = entry.text;
    if (text.size() >= sizeof buffer)
        throw zetrix::EConvertError(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0x80 || (c == u'.' && entry.separators.decimal != u'.'))
            throw zetrix::EConvertError(text);
        buffer[i] = c == entry.separators.decimal ? '.' : char(c);
    }
    buffer[text.size()] = '\0';
    char* end = nullptr;
    const long double value = std::strtold(buffer, &end);
    if (end == buffer)
        throw zetrix::EConvertError(text);
    while (*end == ' ')
        ++end;
    if (*end != '\0')
        throw zetrix::EConvertError(text);
    return value;
}

void entryCore(benchmark::State& state, const std::vector<Entry>* entries)
{
    for (auto _ : state) {
        for (const Entry& entry : *entries) {
            try {
                zetrix::Working value = zetrix::enterNumber(entry.text, entry.separators);
                benchmark::DoNotOptimize(value);
            } catch (const zetrix::EConvertError& error) {
                benchmark::DoNotOptimize(error.message().data());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(entries->size()));
}

void entryGlibc(benchmark::State& state, const std::vector<Entry>* entries)
{
    for (auto _ : state) {
        for (const Entry& entry : *entries) {
            try {
                long double value = strtoldField(entry);
                benchmark::DoNotOptimize(value);
            } catch (const zetrix::EConvertError& error) {
                benchmark::DoNotOptimize(error.message().data());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(entries->size()));
}

// Entered numbers and results of steps to hold; one underflows to zero. An
// overflow would time the throw, which the entry rows already show.
std::vector<long double> workingValues()
{
    std::vector<long double> values;
    for (const Entry& entry : validEntries)
        values.push_back(strtoldField(entry));
    values.push_back(1e-50L);
    values.push_back(2.0L / 3.0L);
    values.push_back(9999999.5L);
    return values;
}

const std::vector<long double> heldInputs = workingValues();

// The same values as the core's working type.
std::vector<zetrix::Working> coreWorkingValues()
{
    std::vector<zetrix::Working> values;
    for (const Entry& entry : validEntries)
        values.push_back(zetrix::enterNumber(entry.text, entry.separators));
    values.push_back(zetrix::enterNumber(u"1e-50", {}));
    values.push_back(zetrix::divide(zetrix::working(2.0f), zetrix::working(3.0f)));
    values.push_back(zetrix::working(9999999.0f) + zetrix::working(0.5f));
    return values;
}

const std::vector<zetrix::Working> coreHeldInputs = coreWorkingValues();

void holdCore(benchmark::State& state)
{
    for (auto _ : state) {
        for (zetrix::Working value : coreHeldInputs) {
            try {
                float held = zetrix::hold(value);
                benchmark::DoNotOptimize(held);
            } catch (const zetrix::EOverflow& error) {
                benchmark::DoNotOptimize(error.className());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(coreHeldInputs.size()));
}

void holdCast(benchmark::State& state)
{
    for (auto _ : state) {
        for (long double value : heldInputs) {
            float held = static_cast<float>(value);
            if (std::isinf(held))
                throw zetrix::EOverflow();
            benchmark::DoNotOptimize(held);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(heldInputs.size()));
}

// Results of school exercises: what the labels show most of the time.
const std::vector<float> typicalResults = {
    0.3f,       123456792.0f, 2.0f / 3.0f, -1.0f / 3.0f, 100.0f / 7.0f, 1234.5f,   -1234567.875f,
    0.125f,     2.675f,       0.045f,      999.995f,     999.996f,      -0.004f,   10000000.0f,
    78.5f,      12.56f,       1000.0f,     24.0f,        -15.75f,       0.0f,      3.1415927f,
    4096.0f,    150.0f,       0.5f,
};

// Held values of every magnitude, uniform over the binary exponent: a quarter
// reach the scientific layout, almost half show as zero.
std::vector<float> allMagnitudes()
{
    std::mt19937 random(20240611);
    std::vector<float> values;
    while (values.size() < 512) {
        const float value = std::bit_cast<float>(std::uint32_t(random()));
        if (std::isfinite(value))
            values.push_back(value);
    }
    return values;
}

const std::vector<float> everyMagnitude = allMagnitudes();

void displayCore(benchmark::State& state, const std::vector<float>* values)
{
    for (auto _ : state) {
        for (float value : *values) {
            std::u16string caption = zetrix::displayFormat(value, polish);
            benchmark::DoNotOptimize(caption.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(values->size()));
}

// The baseline caption: two decimals by snprintf, the point written as the
// regional comma, widened to UTF-16. It groups no thousands.
[[gnu::noinline]] std::u16string snprintfCaption(float value, const Separators& separators)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2Lf", static_cast<long double>(value));
    std::u16string caption(std::size_t(length), u'\0');
    for (int i = 0; i < length; ++i)
        caption[std::size_t(i)] = buffer[i] == '.' ? separators.decimal : char16_t(buffer[i]);
    return caption;
}

void displayGlibc(benchmark::State& state, const std::vector<float>* values)
{
    for (auto _ : state) {
        for (float value : *values) {
            std::u16string caption = snprintfCaption(value, polish);
            benchmark::DoNotOptimize(caption.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(values->size()));
}

// One field to one caption, as a handler does it, on the valid entries.
void fieldCore(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Entry& entry : validEntries) {
            try {
                std::u16string caption =
                    zetrix::displayFormat(zetrix::hold(zetrix::enterNumber(entry.text, entry.separators)), polish);
                benchmark::DoNotOptimize(caption.data());
            } catch (const zetrix::Exception& error) {
                state.SkipWithError(error.what());  // a valid entry must not fail
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(validEntries.size()));
}

void fieldGlibc(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Entry& entry : validEntries) {
            std::u16string caption = snprintfCaption(static_cast<float>(strtoldField(entry)), polish);
            benchmark::DoNotOptimize(caption.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(validEntries.size()));
}

}  // namespace

BENCHMARK_CAPTURE(entryCore, mix, &mixedEntries);
BENCHMARK_CAPTURE(entryGlibc, mix, &mixedEntries);
BENCHMARK_CAPTURE(entryCore, valid, &validEntries);
BENCHMARK_CAPTURE(entryGlibc, valid, &validEntries);
BENCHMARK_CAPTURE(entryCore, invalid, &invalidEntries);
BENCHMARK_CAPTURE(entryGlibc, invalid, &invalidEntries);
BENCHMARK(holdCore);
BENCHMARK(holdCast);
BENCHMARK_CAPTURE(displayCore, typical, &typicalResults);
BENCHMARK_CAPTURE(displayGlibc, typical, &typicalResults);
BENCHMARK_CAPTURE(displayCore, all_magnitudes, &everyMagnitude);
BENCHMARK_CAPTURE(displayGlibc, all_magnitudes, &everyMagnitude);
BENCHMARK(fieldCore);
BENCHMARK(fieldGlibc);

BENCHMARK_MAIN();
