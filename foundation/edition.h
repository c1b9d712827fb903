#pragma once
// Which editor edition runs. Set once at start-up by the program's main().

enum class Edition { Plantor, Tervain };

extern Edition edition;

inline bool isOlderEdition()
{
    return edition == Edition::Tervain;
}
