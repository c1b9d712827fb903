#include "params/paramstate.h"

uint32_t nextWriteAddress = 0;
int pasteAutoAddress = 0;

uint16_t userAddressLimit(bool modbusMaster)
{
    return modbusMaster ? 0x5FFF : 0x6FFF;
}
int editedParaRow = 0;
