; DECHOST.COM: an example host of DECREAL.EXE under DOS, in 8086 assembly.
;
;   DECHOST requests results [floor stackfile]
;
; It loads DECREAL.EXE from the current directory with DOS load-and-execute, catches the
; library's hand-over, and then makes one request of the library for every line of the file
; `requests`, in stack mode through its own argument stack and HostService routine, or in direct
; mode through host addresses in registers. For each request it writes one line to `results`: the
; result code, the carry, every service call the library made and, in direct mode, the bytes at
; the result address. With `floor` (hex) and `stackfile` it also measures how deep each request
; went into the library's stack: before each request it fills the library's stack from offset
; `floor` up to the handed-over stack pointer with a pattern, and afterwards writes to
; `stackfile` how many bytes below that pointer were written. `floor` must lie above the
; library's static data (DECREAL.EXE's linker map gives it as data_end).
;
; Assemble with:  nasm -f bin -I<dir of asm_constants.inc>/ -I<source root>/ -o DECHOST.COM dechost.asm
;
; Request lines (fields separated by one blank, numbers in hex):
;   S cc arg...           stack mode by number: request code cc, the arguments pushed in order
;   N name count arg...   by name: name of 1 to 9 characters (padded with zero bytes to 9), the
;                         count for CX, the arguments pushed in order
;   D cc first second n   direct mode: code cc; first and second give DX and BX (R and T:
;                         the host address of the value, I: the value itself); show n bytes
;                         of the result area (at most 300h)
;   # ...                 a comment; empty lines are skipped too
; An argument is one of
;   R<16 hex digits>      a Real: the 8 bytes of a DecReal, byte 0 first
;   I<hex> / W<hex>       an Integer / a Word, 16 bits
;   T<hex bytes>          a Text of those bytes (a zero byte is added)
;   E                     an Empty descriptor
;   X<type>.<value>       a descriptor with that type byte and value word
;   @<argument>           a Reference to the descriptor of <argument>, kept off the stack
; The first word of each descriptor, which ArgumentWord (service 6) answers, is 8 for a Real,
; the length of a Text and 2 for any other.
;
; Result lines: "cccc f" (BX and CF of the entry call), then one item per service call, in order:
;   L<depth>              LocateArgument (4)
;   W                     ArgumentWord (6)
;   F<count>              ReleaseArguments (3)
;   R<type>.<size>:<data> ReturnResult (2): the data bytes for a Real or a Text (up to 256),
;                         otherwise the value in BX
;   ?<si>                 any other service number
; then, in direct mode, "=" and the bytes at the result address (the area is filled with 0EEh
; before each request). " CONTRACT" ends a line whose entry call did not give back DS, SS, SP
; and BP, did not return ES = the library's data segment, or changed the library's stack above
; the stack pointer it handed over, or called HostService off its own stack or with ES other
; than its data segment.
;
; After the hand-over DECHOST also checks what the library's start-up must have left: the
; hand-over registers, the copy of the PSP in front of the data segment with the stack top at
; offset 6, the memory block ending with the data segment, Ctrl-Break going to an IRET.
;
; Exit code: 0 done, 1 bad command line or file error, 2 bad request line, 3 the library could
; not be loaded, did not attach, broke its start-up's contract or made more service calls
; than a result line holds.

cpu 8086
bits 16
org 100h

%include "asm_constants.inc"
%include "platform/entry_call.inc"

ARG_CAPACITY    equ 16
VALUE_BYTES     equ 1000h
RESULT_BYTES    equ 300h
LINE_BYTES      equ 1000
OUT_LINE_BYTES  equ 1400
IO_BYTES        equ 512
FILL            equ 0A5h            ; the stack pattern
RESULT_FILL     equ 0EEh            ; the result area before a direct-mode request
ABOVE_BYTES     equ 32              ; the most of the library's stack above its pointer checked

; ---- Start ---------------------------------------------------------------------------------

Start:
        cld
        ; A .COM program owns all memory: keep 64 KiB so that DOS has room for the library.
        mov     sp, StackTop
        mov     bx, 1000h
        mov     ah, 4Ah
        int     21h
        call    ParseCommandLine
        call    OpenFiles
        call    LoadLibrary
.next:
        call    ReadLine
        jc      .done
        inc     word [LineNumber]
        call    ServeLine
        jmp     .next
.done:
        mov     bx, [ResultFile]
        call    FlushOut
        call    FreeLibrary
        mov     ax, 4C00h
        int     21h

; ---- Loading the library and catching the hand-over ----------------------------------------

; The library finds the control block through the terminate address of its PSP, which DOS sets
; to the return address of the INT 21h that loads it: the block sits right after that INT 21h.
; DOS comes back there only if the load failed or the library ended, so the block's first bytes
; double as code: 60h 60h (PUSHA twice on the 386 that the library needs), then the waiting
; stack pointer 06EBh, whose bytes EB 06 jump over the rest of the block. The waiting stack
; segment is chosen so that SS:06EBh is Landing, where the hand-over address waits.
LoadLibrary:
        mov     [HostSP], sp
        mov     ax, Landing
        mov     cl, 4
        shr     ax, cl
        mov     bx, cs
        add     ax, bx
        sub     ax, 06Eh
        mov     [ControlBlock + CB_STACK_SEGMENT], ax
        mov     [ControlBlock + CB_SERVICE_SEGMENT], cs
        mov     word [Landing], HandOver
        mov     [Landing + 2], cs
        mov     [ExecTail + 2], cs
        mov     [ExecFcb1 + 2], cs
        mov     [ExecFcb2 + 2], cs
        ; A DOS that takes the terminate address from the INT 22h vector instead finds it too.
        mov     dx, ControlBlock
        mov     ax, 2522h
        int     21h
        push    cs
        pop     es
        mov     bx, ExecBlock
        mov     dx, LibraryName
        mov     ax, 4B00h
        int     21h
ControlBlock:                           ; its fields in the order of CB_SIGNATURE to CB_SERVICE_SEGMENT
        dw      SIGNATURE
        dw      06EBh                   ; the host's waiting SP
        dw      0                       ; the host's waiting SS
        dw      HostService
        dw      0                       ; HostService's segment
%if SIGNATURE != 6060h || CB_SIZE != 10 || CB_STACK_POINTER != 2 || CB_SERVICE_OFFSET != 6
%error "the control block above no longer has the layout of platform/host_link.hpp"
%endif
        ; Only a failed load, or a library that ended, comes here (DOS keeps the carry).
        mov     word [cs:LoadFailure], NoLoadMessage
        jc      BackOnOwnStack
        mov     word [cs:LoadFailure], NoAttachMessage
        jmp     BackOnOwnStack

; The library's far return arrives here: BX = entry offset, CX = its data segment (also its
; stack segment), DX = its stack pointer, DS = CX, ES:DI = our control block.
HandOver:
        mov     [cs:EntryOffset], bx
        mov     [cs:LibraryData], cx
        mov     [cs:LibraryStack], dx
        mov     [cs:HandOverDS], ds
        mov     [cs:HandOverES], es
        mov     [cs:HandOverDI], di
        mov     [cs:HandOverSS], ss
        mov     [cs:HandOverSP], sp
BackOnOwnStack:
        cli
        push    cs
        pop     ss
        mov     sp, [cs:HostSP]
        sti
        push    cs
        pop     ds
        push    cs
        pop     es
        mov     dx, [LoadFailure]
        test    dx, dx
        jz      .attached
        mov     al, 3
        jmp     Fail
.attached:
        ; DOS runs the library as the current process now: its PSP, its code right after it.
        mov     ah, 62h
        int     21h
        mov     [LibraryPsp], bx
        add     bx, 10h
        mov     [EntrySegment], bx
        ; Our own process again: our file handles, and our exit returns to our parent.
        mov     bx, cs
        mov     ah, 50h
        int     21h
        ; The library's stack above the handed-over pointer, up to the stack top it keeps at
        ; offset 6 of its PSP copy, belongs to its suspended start-up: a copy to check against.
        push    ds
        mov     ds, [LibraryData]
        mov     si, [cs:LibraryStack]
        mov     cx, [6]
        sub     cx, si
        cmp     cx, ABOVE_BYTES
        jbe     .counted
        mov     cx, ABOVE_BYTES
.counted:
        mov     [cs:AboveCount], cx
        mov     di, AboveCopy
        rep     movsb
        pop     ds
        jmp     CheckStartUp

; ---- Checks of the library's start-up (the test driver's part: a host needs none of them) ---

; What the start-up must have left, seen from the hand-over; a failure ends DECHOST with a
; message that names the item.
CheckStartUp:
        mov     dx, CheckRegisters      ; DS = CX, ES:DI = our block, SS:SP 4 above its place
        mov     ax, [LibraryData]
        cmp     [HandOverDS], ax
        jne     .broken
        mov     ax, cs
        cmp     [HandOverES], ax
        jne     .broken
        cmp     word [HandOverDI], ControlBlock
        jne     .broken
        mov     ax, [ControlBlock + CB_STACK_SEGMENT]
        cmp     [HandOverSS], ax
        jne     .broken
        cmp     word [HandOverSP], 06EBh + 4
        jne     .broken
        ; The PSP at 0 of the data segment, the stack top at 6. DOS keeps the caller's SS:SP
        ; at 2Eh of the current PSP on every INT 21h, so that word pair may differ.
        mov     dx, CheckPspCopy
        push    ds
        mov     ds, [LibraryPsp]
        mov     es, [cs:LibraryData]
        xor     si, si
        xor     di, di
        mov     cx, 6
        repe    cmpsb
        jne     .restore
        cmp     word [es:6], 0FFEh
        jne     .restore
        mov     si, 8
        mov     di, si
        mov     cx, 2Eh - 8
        repe    cmpsb
        jne     .restore
        mov     si, 32h
        mov     di, si
        mov     cx, 256 - 32h
        repe    cmpsb
.restore:
        pop     ds
        push    cs
        pop     es
        jne     .broken
        mov     dx, CheckBlock          ; the block ends with the data segment
        mov     ax, [LibraryPsp]
        dec     ax
        mov     es, ax
        mov     ax, [LibraryData]
        sub     ax, [LibraryPsp]
        add     ax, 100h
        cmp     [es:3], ax
        jne     .broken
        mov     dx, CheckBreak          ; Ctrl-Break: an IRET in the library's code
        xor     ax, ax
        mov     es, ax
        les     bx, [es:23h * 4]
        mov     ax, es
        cmp     ax, [EntrySegment]
        jne     .broken
        cmp     byte [es:bx], 0CFh
        jne     .broken
        push    cs
        pop     es
        ret
.broken:
        push    cs
        pop     es
        mov     al, 3
        jmp     Fail

; The library's memory and environment go back to DOS.
FreeLibrary:
        mov     es, [LibraryPsp]
        push    word [es:2Ch]
        mov     ah, 49h
        int     21h
        pop     es
        mov     ah, 49h
        int     21h
        ret

; ---- One request ---------------------------------------------------------------------------

; Parses the line at Line and makes its request; writes the result line.
ServeLine:
        mov     si, Line
        mov     al, [si]
        cmp     al, 0
        je      .skip
        cmp     al, '#'
        je      .skip
        mov     word [ArgCount], 0
        mov     word [ValueTop], ValueArea
        mov     word [OutPos], OutLine + 6      ; "cccc f" goes in front afterwards
        mov     word [ReqBX], 0
        mov     word [ReqDX], 0
        mov     byte [Direct], 0
        mov     byte [ServiceBroken], 0
        mov     byte [LineFull], 0
        inc     si
        call    ExpectBlank
        cmp     al, 'S'
        je      .stack
        cmp     al, 'N'
        je      .name
        cmp     al, 'D'
        je      .direct
        jmp     BadLine
.stack:
        call    ParseHex
        mov     [ReqCode], al
        call    PushArguments
        mov     ax, [ArgCount]
        mov     [ReqCX], ax
        jmp     .call
.name:
        mov     byte [ReqCode], 0
        call    ParseName
        call    ExpectBlank
        call    ParseHex
        mov     [ReqCX], ax
        mov     word [ReqBX], NameBuffer
        call    PushArguments
        jmp     .call
.direct:
        mov     byte [Direct], 1
        call    ParseHex
        mov     [ReqCode], al
        call    ExpectBlank
        call    ParseDescriptor
        mov     ax, [Built + DESCRIPTOR_VALUE]
        mov     [ReqDX], ax
        call    ExpectBlank
        call    ParseDescriptor
        mov     ax, [Built + DESCRIPTOR_VALUE]
        mov     [ReqBX], ax
        call    ExpectBlank
        call    ParseHex
        cmp     ax, RESULT_BYTES
        ja      BadLine
        mov     [ShowBytes], ax
        call    ExpectEnd
        mov     word [ReqCX], ResultArea
        mov     di, ResultArea
        mov     cx, RESULT_BYTES
        mov     al, RESULT_FILL
        rep     stosb
.call:
        call    CallEntry
        call    FinishLine
.skip:
        ret

; The arguments that follow on the line, each after one blank, pushed in order.
PushArguments:
.next:
        cmp     byte [si], 0
        je      .done
        call    ExpectBlank
        call    ParseDescriptor
        mov     ax, [ArgCount]
        cmp     ax, ARG_CAPACITY
        jae     BadLine
        mov     cl, 4
        shl     ax, cl
        add     ax, ArgStack
        mov     di, ax
        call    CopyBuilt
        inc     word [ArgCount]
        jmp     .next
.done:
        ret

; The entry call: AL = code, BX, CX, DX; ES = our data segment (the host data segment of the
; request); DS = SS = the library's data segment, SP = the handed-over stack pointer.
CallEntry:
        cmp     word [StackFile], 0
        je      .go
        mov     es, [LibraryData]       ; the pattern, from floor up to the stack pointer
        mov     di, [StackFloor]
        mov     cx, [LibraryStack]
        sub     cx, di
        mov     al, FILL
        rep     stosb
.go:
        push    cs
        pop     es
        mov     al, [ReqCode]
        mov     bx, [ReqBX]
        mov     cx, [ReqCX]
        mov     dx, [ReqDX]
        ENTRY_CALL Back, EntryOffset, [LibraryData], [LibraryStack]
        push    cs
        pop     ds
        push    cs
        pop     es
        ret

; Completes the result line at OutLine and writes it (and the stack depth, when measured).
FinishLine:
        cmp     byte [LineFull], 0      ; only a library gone wrong makes so many service calls
        je      .fits
        call    FlushOut                ; the results so far stay
        mov     dx, LongLineMessage
        mov     al, 3
        jmp     Fail
.fits:
        mov     di, OutLine
        mov     ax, [Back + EntryCall.BX]
        call    PutHexWordAt
        mov     byte [di], ' '
        mov     al, [Back + EntryCall.Flags]
        and     al, 1                   ; the carry
        add     al, '0'
        mov     [di + 1], al
        cmp     byte [Direct], 0
        je      .contract
        mov     al, ' '
        call    PutChar
        mov     al, '='
        call    PutChar
        mov     si, ResultArea
        mov     cx, [ShowBytes]
        call    PutHexBytes
.contract:
        mov     ax, [LibraryData]
        cmp     [Back + EntryCall.DS], ax
        jne     .broken
        cmp     [Back + EntryCall.SS], ax
        jne     .broken
        cmp     [Back + EntryCall.ES], ax
        jne     .broken
        mov     ax, [LibraryStack]
        cmp     [Back + EntryCall.SP], ax
        jne     .broken
        cmp     word [Back + EntryCall.BP], REQUEST_BP
        jne     .broken
        cmp     byte [ServiceBroken], 0
        jne     .broken
        push    ds
        mov     si, ax
        mov     di, AboveCopy
        mov     cx, [AboveCount]
        mov     ds, [LibraryData]
        repe    cmpsb
        pop     ds
        je      .write
.broken:
        mov     si, ContractText
        call    PutText
.write:
        mov     bx, [ResultFile]
        call    WriteLine
        cmp     word [StackFile], 0
        je      .done
        call    WriteDepth
.done:
        ret

; One line "<bytes> <room>" to the stack file: how far below the handed-over stack pointer the
; pattern was overwritten (0 if not at all), and how far it reached down to `floor`.
WriteDepth:
        mov     es, [LibraryData]
        mov     di, [StackFloor]
        mov     cx, [LibraryStack]
        sub     cx, di
        mov     al, FILL
        repe    scasb                   ; stops after the lowest byte that changed
        push    cs
        pop     es
        mov     ax, 0
        je      .put                    ; all of it still the pattern
        mov     ax, [LibraryStack]
        sub     ax, di
        inc     ax
.put:
        mov     word [OutPos], OutLine
        call    PutHexWord
        mov     al, ' '
        call    PutChar
        mov     ax, [LibraryStack]
        sub     ax, [StackFloor]
        call    PutHexWord
        mov     bx, [StackFile]
        jmp     WriteLine

; ---- The HostService routine ---------------------------------------------------------------

; Called by the library on its own stack with SI = service, DS = our data segment (the host
; data segment of the request), ES = the library's data segment, AL, BX, CX per service.
; Returns with SS, SP and BP as they came.
HostService:
        cld
        ; The contract of the call: on the library's stack, with ES its data segment.
        push    ax
        mov     ax, ss
        cmp     ax, [LibraryData]
        jne     .offside
        mov     ax, es
        cmp     ax, [LibraryData]
        je      .checked
.offside:
        mov     byte [ServiceBroken], 1
.checked:
        pop     ax
        cmp     si, SVC_LOCATE
        je      .locate
        cmp     si, SVC_WORD
        je      .word
        cmp     si, SVC_RELEASE
        je      .release
        cmp     si, SVC_RETURN
        je      .result
        push    ax
        mov     al, '?'
        call    PutItem
        mov     ax, si
        call    PutHexWord
        pop     ax
        retf
; BX = depth: 0 is the last argument; a depth with no argument gets an Empty descriptor.
.locate:
        mov     al, 'L'
        call    PutItem
        mov     ax, bx
        call    PutHexWord
        mov     ax, [ArgCount]
        sub     ax, bx
        jbe     .missing
        dec     ax
        mov     cl, 4
        shl     ax, cl
        add     ax, ArgStack
        mov     bx, ax
        retf
.missing:
        mov     bx, MissingArgument
        retf
; BX = a descriptor's address; its first word is our word for the argument.
.word:
        mov     al, 'W'
        call    PutItem
        mov     bx, [bx]
        retf
; CX arguments leave the argument stack.
.release:
        mov     al, 'F'
        call    PutItem
        mov     ax, cx
        call    PutHexWord
        mov     ax, [ArgCount]
        sub     ax, cx
        jae     .kept
        xor     ax, ax
.kept:
        mov     [ArgCount], ax
        retf
; AL = type, BX = the data's address in ES (Real, Text) or the value, CX = size.
.result:
        push    ax
        mov     al, 'R'
        call    PutItem
        pop     ax
        push    ax
        call    PutHexByte
        mov     al, '.'
        call    PutChar
        mov     ax, cx
        call    PutHexWord
        mov     al, ':'
        call    PutChar
        pop     ax
        cmp     al, TYPE_REAL
        je      .data
        cmp     al, TYPE_TEXT
        je      .data
        mov     ax, bx
        call    PutHexWord
        retf
.data:
        cmp     cx, 256
        jbe     .copy
        mov     cx, 256
.copy:
        ; The data lies in the library's memory and is valid only during this call.
        push    ds
        mov     si, bx
        push    es
        pop     ds
.byte:
        jcxz    .copied
        lodsb
        push    ds
        push    cs
        pop     ds
        call    PutHexByte
        pop     ds
        dec     cx
        jmp     .byte
.copied:
        pop     ds
        retf

; ---- Building descriptors ------------------------------------------------------------------

; Parses an argument at SI into the descriptor Built (16 bytes); its value goes to the value
; area where it has one.
ParseDescriptor:
        call    ClearBuilt
        lodsb
        cmp     al, 'R'
        je      .real
        cmp     al, 'I'
        je      .integer
        cmp     al, 'W'
        je      .word
        cmp     al, 'T'
        je      .text
        cmp     al, 'E'
        je      .done
        cmp     al, 'X'
        je      .raw
        cmp     al, '@'
        je      .reference
        jmp     BadLine
.real:
        mov     di, [ValueTop]
        call    ParseHexBytes
        cmp     cx, 8
        jne     BadLine
        mov     byte [Built + DESCRIPTOR_TYPE], TYPE_REAL
        mov     word [Built], 8
        jmp     .stored
.integer:
        mov     byte [Built + DESCRIPTOR_TYPE], TYPE_INTEGER
        jmp     .number
.word:
        mov     byte [Built + DESCRIPTOR_TYPE], TYPE_WORD
.number:
        call    ParseHex
        mov     [Built + DESCRIPTOR_VALUE], ax
        jmp     .done
.text:
        mov     di, [ValueTop]
        call    ParseHexBytes
        mov     byte [di], 0
        mov     byte [Built + DESCRIPTOR_TYPE], TYPE_TEXT
        mov     [Built], cx
        inc     cx                      ; the terminator is stored too
        jmp     .stored
.raw:
        call    ParseHex
        mov     [Built + DESCRIPTOR_TYPE], al
        cmp     byte [si], '.'
        jne     BadLine
        inc     si
        call    ParseHex
        mov     [Built + DESCRIPTOR_VALUE], ax
        jmp     .done
.reference:
        call    ParseDescriptor         ; the target, kept in the value area
        mov     di, [ValueTop]
        mov     cx, DESCRIPTOR
        call    Reserve
        call    CopyBuilt
        call    ClearBuilt
        add     bx, 2                   ; a reference holds the address of the value field
        mov     [Built + DESCRIPTOR_VALUE], bx
        mov     byte [Built + DESCRIPTOR_TYPE], TYPE_REFERENCE
        jmp     .done
.stored:
        mov     di, [ValueTop]
        call    Reserve
        mov     [Built + DESCRIPTOR_VALUE], bx
.done:
        ret

; Built: a descriptor of type 0 whose first word is 2.
ClearBuilt:
        mov     di, Built
        mov     cx, DESCRIPTOR / 2
        xor     ax, ax
        rep     stosw
        mov     word [Built], 2
        ret

; Takes CX bytes of the value area from ValueTop (already written there); BX = their address.
Reserve:
        mov     bx, [ValueTop]
        mov     ax, bx
        add     ax, cx
        cmp     ax, ValueArea + VALUE_BYTES - DESCRIPTOR
        ja      BadLine
        mov     [ValueTop], ax
        ret

; Copies Built to DI.
CopyBuilt:
        push    si
        mov     si, Built
        mov     cx, DESCRIPTOR / 2
        rep     movsw
        pop     si
        ret

; ---- Reading request lines -----------------------------------------------------------------

; Reads the next line of the request file into Line, zero-terminated, without CR and LF.
; CF at the end of the file.
ReadLine:
        mov     di, Line
.next:
        call    GetByte
        jc      .end
        cmp     al, 10
        je      .done
        cmp     al, 13
        je      .next
        cmp     di, Line + LINE_BYTES - 1
        jae     BadLine
        stosb
        jmp     .next
.end:
        cmp     di, Line                ; a last line without a line end still counts
        je      .eof
.done:
        mov     byte [di], 0
        clc
        ret
.eof:
        stc
        ret

; AL = the next byte of the request file; CF at its end.
GetByte:
        mov     bx, [InPos]
        cmp     bx, [InEnd]
        jb      .have
        mov     bx, [RequestFile]
        mov     dx, InBuffer
        mov     cx, IO_BYTES
        mov     ah, 3Fh
        int     21h
        jc      FileError
        test    ax, ax
        jz      .eof
        mov     bx, InBuffer
        add     ax, bx
        mov     [InEnd], ax
.have:
        mov     al, [bx]
        inc     bx
        mov     [InPos], bx
        clc
        ret
.eof:
        stc
        ret

; ---- Parsing fields ------------------------------------------------------------------------

ExpectBlank:
        cmp     byte [si], ' '
        jne     BadLine
        inc     si
        ret

ExpectEnd:
        cmp     byte [si], 0
        jne     BadLine
        ret

; AX = the hex number at SI (1 to 4 digits).
ParseHex:
        xor     dx, dx
        xor     cx, cx
.digit:
        mov     al, [si]
        call    HexValue
        jc      .end
        inc     si
        inc     cx
        cmp     cx, 4
        ja      BadLine
        push    cx
        mov     cl, 4
        shl     dx, cl
        pop     cx
        or      dl, al
        jmp     .digit
.end:
        test    cx, cx
        jz      BadLine
        mov     ax, dx
        ret

; Hex digit pairs at SI stored from DI on; CX = their number. DI is left on the byte after.
ParseHexBytes:
        xor     cx, cx
.pair:
        mov     al, [si]
        call    HexValue
        jc      .end
        mov     ah, al
        mov     al, [si + 1]
        call    HexValue
        jc      BadLine
        add     si, 2
        push    cx
        mov     cl, 4
        shl     ah, cl
        pop     cx
        or      al, ah
        cmp     di, ValueArea + VALUE_BYTES - DESCRIPTOR - 1
        jae     BadLine
        stosb
        inc     cx
        jmp     .pair
.end:
        ret

; AL: a hex digit's character in, its value out; CF if it is none.
HexValue:
        cmp     al, '0'
        jb      .none
        cmp     al, '9'
        jbe     .decimal
        and     al, 0DFh
        cmp     al, 'A'
        jb      .none
        cmp     al, 'F'
        ja      .none
        sub     al, 'A' - 10
        clc
        ret
.decimal:
        sub     al, '0'
        clc
        ret
.none:
        stc
        ret

; The name at SI (1 to 9 characters up to a blank) into NameBuffer, padded with zero bytes.
ParseName:
        mov     di, NameBuffer
        mov     cx, 9
        xor     al, al
        rep     stosb
        mov     di, NameBuffer
.char:
        mov     al, [si]
        cmp     al, ' '
        je      .end
        cmp     al, 0
        je      .end
        cmp     di, NameBuffer + 9
        jae     BadLine
        stosb
        inc     si
        jmp     .char
.end:
        cmp     di, NameBuffer
        je      BadLine
        ret

; ---- Writing results -----------------------------------------------------------------------

; A blank and the character AL: the start of a service item.
PutItem:
        push    ax
        mov     al, ' '
        call    PutChar
        pop     ax
PutChar:
        push    di
        mov     di, [OutPos]
        cmp     di, OutLine + OUT_LINE_BYTES
        jae     .full
        mov     [di], al
        inc     word [OutPos]
        pop     di
        ret
.full:
        mov     byte [LineFull], 1
        pop     di
        ret

PutText:                                ; SI: a zero-terminated text
        lodsb
        test    al, al
        jz      .done
        call    PutChar
        jmp     PutText
.done:
        ret

PutHexWord:                             ; AX, four digits
        push    ax
        mov     al, ah
        call    PutHexByte
        pop     ax
PutHexByte:                             ; AL, two digits
        push    ax
        push    cx
        mov     ah, al
        mov     cl, 4
        shr     al, cl
        call    PutDigit
        mov     al, ah
        and     al, 0Fh
        call    PutDigit
        pop     cx
        pop     ax
        ret
PutDigit:
        add     al, '0'
        cmp     al, '9'
        jbe     .put
        add     al, 'A' - '9' - 1
.put:
        jmp     PutChar

PutHexBytes:                            ; CX bytes from SI
        jcxz    .done
        lodsb
        call    PutHexByte
        dec     cx
        jmp     PutHexBytes
.done:
        ret

; AX as four digits at DI (which moves past them).
PutHexWordAt:
        push    word [OutPos]
        mov     [OutPos], di
        call    PutHexWord
        mov     di, [OutPos]
        pop     word [OutPos]
        ret

; Ends the line at OutLine with CR LF and writes it to the file BX.
WriteLine:
        mov     al, 13
        call    PutChar
        mov     al, 10
        call    PutChar
        mov     si, OutLine
        mov     cx, [OutPos]
        sub     cx, si
        ; falls through to WriteOut

; CX bytes from SI to the file BX, through the file's 512-byte buffer (the result file's only;
; the stack file is written straight away).
WriteOut:
        cmp     bx, [ResultFile]
        jne     .direct
.byte:
        jcxz    .done
        lodsb
        mov     di, [OutFill]
        mov     [di], al
        inc     di
        mov     [OutFill], di
        cmp     di, OutBuffer + IO_BYTES
        jb      .kept
        push    cx
        push    si
        call    FlushOut
        pop     si
        pop     cx
.kept:
        dec     cx
        jmp     .byte
.direct:
        mov     dx, si
        mov     ah, 40h
        int     21h
        jc      FileError
        cmp     ax, cx
        jne     FileError
.done:
        ret

FlushOut:                               ; the result file's buffer
        mov     dx, OutBuffer
        mov     cx, [OutFill]
        sub     cx, dx
        jcxz    .done
        mov     bx, [ResultFile]
        mov     ah, 40h
        int     21h
        jc      FileError
        cmp     ax, cx
        jne     FileError
        mov     word [OutFill], OutBuffer
.done:
        ret

; ---- The command line and the files --------------------------------------------------------

; Splits the command tail (PSP offset 80h) into up to four words, each zero-terminated in place.
ParseCommandLine:
        mov     si, 81h
        mov     bl, [80h]
        xor     bh, bh
        mov     byte [si + bx], 0
        mov     di, Arguments
        xor     dx, dx
.skip:
        lodsb
        cmp     al, ' '
        je      .skip
        cmp     al, 9
        je      .skip
        cmp     al, 0
        je      .counted
        cmp     al, 13
        je      .counted
        cmp     dx, 4
        jae     Usage
        dec     si
        mov     [di], si
        add     di, 2
        inc     dx
.word:
        lodsb
        cmp     al, ' '
        je      .cut
        cmp     al, 9
        je      .cut
        cmp     al, 13
        je      .last
        cmp     al, 0
        jne     .word
.last:
        mov     byte [si - 1], 0
        jmp     .counted
.cut:
        mov     byte [si - 1], 0
        jmp     .skip
.counted:
        cmp     dx, 2
        je      .done
        cmp     dx, 4
        jne     Usage
        mov     si, [Arguments + 4]
        call    ParseHex
        cmp     byte [si], 0
        jne     Usage
        mov     [StackFloor], ax
.done:
        ret

OpenFiles:
        mov     dx, [Arguments]
        mov     ax, 3D00h
        int     21h
        jc      FileError
        mov     [RequestFile], ax
        mov     dx, [Arguments + 2]
        call    CreateFile
        mov     [ResultFile], ax
        cmp     word [Arguments + 6], 0
        je      .done
        mov     dx, [Arguments + 6]
        call    CreateFile
        mov     [StackFile], ax
.done:
        ret

CreateFile:                             ; DX: the name; AX: the handle
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      FileError
        ret

; ---- Failures ------------------------------------------------------------------------------

Usage:
        mov     dx, UsageMessage
        mov     al, 1
        jmp     Fail
FileError:
        mov     dx, FileMessage
        mov     al, 1
        jmp     Fail
BadLine:
        push    cs
        pop     ds
        mov     sp, StackTop
        mov     bx, [ResultFile]
        call    FlushOut
        mov     dx, BadLineMessage
        call    WriteError
        mov     word [OutPos], OutLine
        mov     ax, [LineNumber]
        call    PutHexWord
        mov     bx, 1
        call    WriteLine
        mov     al, 2
        jmp     Exit

; DX: a zero-terminated message; AL: the exit code. Messages go to standard output, which DOS
; can redirect (its standard error always goes to the console).
Fail:
        push    ax
        call    WriteError
        pop     ax
Exit:
        mov     ah, 4Ch
        int     21h

WriteError:
        mov     si, dx
        xor     cx, cx
.length:
        lodsb
        test    al, al
        jz      .write
        inc     cx
        jmp     .length
.write:
        mov     bx, 1
        mov     ah, 40h
        int     21h
        ret

; ---- Data ----------------------------------------------------------------------------------

LibraryName     db      'DECREAL.EXE', 0
UsageMessage    db      'usage: DECHOST requests results [floor stackfile]', 13, 10, 0
FileMessage     db      'DECHOST: a file could not be opened, read or written', 13, 10, 0
BadLineMessage  db      'DECHOST: bad request on line (hex) ', 0
NoLoadMessage   db      'DECHOST: DECREAL.EXE could not be loaded', 13, 10, 0
NoAttachMessage db      'DECHOST: DECREAL.EXE ended without attaching', 13, 10, 0
ContractText    db      ' CONTRACT', 0
LongLineMessage db      'DECHOST: a result line grew too long', 13, 10, 0
CheckRegisters  db      'DECHOST: the hand-over registers are wrong', 13, 10, 0
CheckPspCopy    db      'DECHOST: no copy of the PSP in the data segment, or no stack top at 6', 13, 10, 0
CheckBlock      db      'DECHOST: the library did not shrink its block to its data segment', 13, 10, 0
CheckBreak      db      'DECHOST: Ctrl-Break does not go to an IRET of the library', 13, 10, 0

; Load-and-execute: the environment of ours, an empty command tail, two empty FCBs.
ExecBlock       dw      0
ExecTail        dw      EmptyTail, 0
ExecFcb1        dw      EmptyFcb, 0
ExecFcb2        dw      EmptyFcb, 0
EmptyTail       db      0, 13
EmptyFcb        times 16 db 0

MissingArgument times DESCRIPTOR db 0   ; an Empty descriptor
InPos           dw      InBuffer
InEnd           dw      InBuffer
OutFill         dw      OutBuffer
LineNumber      dw      0
ResultFile      dw      0               ; 0 until the results file is open
StackFile       dw      0
StackFloor      dw      0
LoadFailure     dw      0               ; the message when the library did not attach
Arguments       dw      0, 0, 0, 0

section .bss align=16
HostSP          resw    1
EntryOffset     resw    1               ; the far address of the library's entry point
EntrySegment    resw    1
LibraryData     resw    1
LibraryStack    resw    1
LibraryPsp      resw    1
RequestFile     resw    1
ArgCount        resw    1
ValueTop        resw    1
OutPos          resw    1
ReqCode         resb    1
Direct          resb    1
ReqBX           resw    1
ReqCX           resw    1
ReqDX           resw    1
ShowBytes       resw    1
ServiceBroken   resb    1               ; 1 when a service call broke its contract
LineFull        resb    1               ; 1 when the result line outgrew OutLine
Back            resb    EntryCall_size  ; the entry call and what came back from it
HandOverDS      resw    1               ; registers as the hand-over brought them
HandOverES      resw    1
HandOverDI      resw    1
HandOverSS      resw    1
HandOverSP      resw    1
AboveCount      resw    1
AboveCopy       resb    ABOVE_BYTES
NameBuffer      resb    10
Built           resb    DESCRIPTOR
                alignb  16
                resb    11              ; Landing is 0Bh past a paragraph (see LoadLibrary)
Landing         resw    2
                alignb  16
ArgStack        resb    ARG_CAPACITY * DESCRIPTOR
ValueArea       resb    VALUE_BYTES
ResultArea      resb    RESULT_BYTES
Line            resb    LINE_BYTES
OutLine         resb    OUT_LINE_BYTES + 2
InBuffer        resb    IO_BYTES
OutBuffer       resb    IO_BYTES
                resb    1024
StackTop:
