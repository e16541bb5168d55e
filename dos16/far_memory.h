#ifndef DECREAL_DOS16_FAR_MEMORY_H
#define DECREAL_DOS16_FAR_MEMORY_H
/* Bytes in any real-mode segment, reached through FS and GS so that DS, SS and ES stay on the
   library's data segment. Offsets wrap within their segment. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint8_t FarRead8(uint16_t segment, uint16_t offset);
void FarWrite8(uint16_t segment, uint16_t offset, uint8_t value);
uint16_t FarRead16(uint16_t segment, uint16_t offset);
void FarWrite16(uint16_t segment, uint16_t offset, uint16_t value);
/* count bytes from segment:offset to the near (DS) address `to`, ascending. */
void FarRead(uint16_t segment, uint16_t offset, void* to, uint16_t count);
/* count bytes from the near address `from` to segment:offset, ascending. */
void FarWrite(uint16_t segment, uint16_t offset, const void* from, uint16_t count);
/* count bytes between two far addresses, one at a time and ascending. */
void FarCopy(uint16_t fromSegment, uint16_t fromOffset, uint16_t toSegment, uint16_t toOffset, uint16_t count);

#ifdef __cplusplus
}
#endif

#endif
