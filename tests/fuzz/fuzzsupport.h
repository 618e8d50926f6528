#pragma once

// What the library and INI fuzz targets share: a configuration folder of
// their own for the whole run, and the stop at a finding.

#include "testsupport.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

// Created by Initialize, lives for the whole run.
inline TemporaryConfigDir* config = nullptr;

inline void Initialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static TemporaryConfigDir dir;
    config = &dir;
}

// A file of Ordivo's configuration folder.
inline QString ConfigFile(const QString& name)
{
    return config->path() + QStringLiteral("/Ordivo/") + name;
}

// Stops the run with the input that caused it.
[[noreturn]] inline void Finding(const char* target, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

} // namespace FuzzSupport
