#pragma once

#include "model/formfield.h"

#include <cstddef>

// Whether a table of field kinds has one row per kind, row i of kind i. Each
// layer's table checks itself with it when compiling, so a kind cannot be
// added and forgotten there.
template <class Row, std::size_t N> constexpr bool OneRowPerKind(const Row (&rows)[N])
{
    if (N != std::size_t(FieldKindCount))
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (std::size_t(rows[i].kind) != i)
            return false;
    }
    return true;
}
