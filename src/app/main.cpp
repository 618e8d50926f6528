// Ordivo: builds order forms for web sites.

#include "app/application.h"

int main(int argc, char* argv[])
{
    return RunOrdivo(argc, argv);
}
