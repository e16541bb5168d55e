; A small DOS program in the MZ format, its header written out by hand, for testing the loader:
; what it finds at its start is what the loader gave it.
;
; Its load module is a data segment, then a code segment; its stack lies beyond the module, in
; the memory the header asks for. Three words need the load segment added (the code's reference
; to the data segment and the far pointer it calls through). At its start it keeps in its data
; segment the registers it began with, the PSP fields it reads and a copy of its command tail,
; calls a routine through the far pointer, writes "probe$" with function 09h and ends with exit
; code 2Ah through function 4Ch.
;
; nasm -f bin -o PROBE.EXE probe.asm

cpu 8086
bits 16

STACK_BYTES     equ 200h
EXTRA_MINIMUM   equ STACK_BYTES / 16
EXTRA_MAXIMUM   equ 40h

section header start=0
        db      'MZ'
        dw      FILE_BYTES % 512            ; bytes in the last page
        dw      (FILE_BYTES + 511) / 512    ; pages
        dw      RELOCATIONS                 ; relocation entries
        dw      HEADER_BYTES / 16           ; header size in paragraphs
        dw      EXTRA_MINIMUM
        dw      EXTRA_MAXIMUM
        dw      MODULE_PARAGRAPHS           ; SS, from the load segment: just past the module
        dw      STACK_BYTES                 ; SP
        dw      0                           ; checksum
        dw      Start                       ; IP
        dw      CODE_PARAGRAPH              ; CS, from the load segment
        dw      Relocations                 ; the table's offset in the file
        dw      0                           ; overlay
Relocations:
        dw      DataReference + 1, CODE_PARAGRAPH
        dw      Routine.segment, 0
        dw      Seen.unused, 0
RELOCATIONS     equ ($ - Relocations) / 4
        align   16, db 0
HEADER_BYTES    equ $ - $$

; ---- The data segment: module paragraph 0 -------------------------------------------------

section data follows=header vstart=0
; The test reads these at their offsets: words from 0 to 14h, the tail from 40h.
Seen:
.ds             dw      0                   ; registers at the start
.es             dw      0
.cs             dw      0
.ss             dw      0
.sp             dw      0
.top            dw      0                   ; PSP offset 2
.terminate      dw      0, 0                ; PSP offsets 0Ah and 0Ch
.int20          dw      0                   ; PSP offset 0
.called         dw      0                   ; 1 once the routine was reached through Routine
.unused         dw      1234h               ; relocated, never read by the program
Routine:
.offset         dw      Called
.segment        dw      CODE_PARAGRAPH      ; relocated
Message         db      'probe$'
        times   40h - ($ - $$) db 0
Tail            times 128 db 0              ; the PSP's command tail from offset 80h
        align   16, db 0
DATA_BYTES      equ $ - $$

; ---- The code segment --------------------------------------------------------------------

CODE_PARAGRAPH  equ DATA_BYTES / 16

section code follows=data vstart=0
Start:
DataReference:
        mov     ax, 0                       ; relocated: the data segment
        mov     ds, ax
        mov     [Seen.ds], ds
        mov     [Seen.es], es
        mov     [Seen.cs], cs
        mov     [Seen.ss], ss
        mov     [Seen.sp], sp
        mov     ax, [es:0002h]
        mov     [Seen.top], ax
        mov     ax, [es:000Ah]
        mov     [Seen.terminate], ax
        mov     ax, [es:000Ch]
        mov     [Seen.terminate + 2], ax
        mov     ax, [es:0000h]
        mov     [Seen.int20], ax
        ; The command tail: the PSP is DS:80h once DS and ES trade places.
        push    ds
        push    es
        pop     ds
        pop     es
        mov     si, 80h
        mov     di, Tail
        mov     cx, 128
        cld
        rep     movsb
        push    es
        pop     ds
        call    far [Routine]
        mov     dx, Message
        mov     ah, 09h
        int     21h
        mov     ax, 4C2Ah
        int     21h
        hlt

Called:
        inc     word [Seen.called]
        retf

        align   16, db 0
CODE_BYTES      equ $ - $$

MODULE_PARAGRAPHS equ (DATA_BYTES + CODE_BYTES) / 16
FILE_BYTES      equ HEADER_BYTES + DATA_BYTES + CODE_BYTES
