; A host program of the decimal library, in 8086 assembly.
;
; It loads the library with DOS load-and-execute, catches the library's hand-over, keeps an
; argument stack of 16-byte descriptors in its data segment, serves the library's HostService
; calls 2, 3, 4 and 6, and far-calls the library's entry point for every request of a list that
; its driver leaves in the data segment. Everything a request produced (result code, flags,
; the registers the entry call came back with, the delivered result, a log of the service calls)
; is written back next to the request.
;
; Assemble with:  nasm -f bin -I<dir of asm_constants.inc>/ -I<source root>/ -o host.bin host.asm
;
; The image is loaded at offset 0 of its code segment and entered by a far call to offset 0
; with DS = the host's data segment and SS:SP on the host's own stack. It returns (RETF) with
;   AX = 0  the library is attached and the list was served,
;        1  load-and-execute failed (its error code is kept in ExecError),
;        2  the library ended without handing control back (no list is served).
; Calling it again serves a new list with the library already loaded. DS, ES, SI, DI and BP are
; preserved; the code segment holds a few variables of its own.
;
; The layout below is shared with the driver (assembly_host.hpp); the table at Header lets the
; driver check that both agree.

cpu 8086
bits 16
org 0

%include "asm_constants.inc"
%include "platform/entry_call.inc"

; ---- The host's data segment ----------------------------------------------------------------

CONTROL_BLOCK   equ 0000h           ; what the library finds through its terminate address

PROGRAM_NAME    equ 0010h           ; the library's file name, zero-terminated (from the driver)
EXEC_BLOCK      equ 0050h           ; the parameter block of load-and-execute (all zero)
NAME_AREA       equ 0060h           ; free for the driver: the 9-byte name of a by-name request
MISSING_ARG     equ 0070h           ; an Empty descriptor: the answer for a depth with no argument

; Host state, 0080h to 00FFh.
Loaded          equ 0080h           ; 1 once the library has handed over
HandOverBX      equ 0082h           ; registers as the hand-over delivered them
HandOverCX      equ 0084h
HandOverDX      equ 0086h
HandOverDS      equ 0088h
HandOverES      equ 008Ah
HandOverDI      equ 008Ch
HandOverSS      equ 008Eh
HandOverSP      equ 0090h
LibraryPsp      equ 0092h
LibraryCode     equ 0094h           ; the library's code starts directly after its PSP
WaitingSP       equ 0096h           ; the stack pointer given in the control block
ArgCount        equ 0098h           ; descriptors on the argument stack
ValueTop        equ 009Ah           ; first free byte of the value area
LogCount        equ 009Ch           ; service calls in this list, logged or not
ExecError       equ 009Eh           ; AX after a load-and-execute that came back
CurrentRecord   equ 00A0h           ; the request being served
CurrentIndex    equ 00A2h           ; its index in the list
CurrentLog      equ 00A4h           ; the log entry of the service call being served, or NO_LOG
ServiceES       equ 00A6h           ; ES of that service call: the library's data segment

ARG_STACK       equ 0100h           ; descriptors, the deepest (the first argument) first
ARG_CAPACITY    equ 32
VALUE_AREA      equ 0400h           ; reals and texts the descriptors point at
VALUE_END       equ 4000h

; The request list: a count, then fixed records.
REQUEST_COUNT   equ 4000h
REQUESTS        equ 4010h
REQUEST_SIZE    equ 64
MAX_REQUESTS    equ 48
RQ_CODE         equ 0               ; byte: AL of the entry call
RQ_OPTIONS      equ 1               ; byte: OPT_KEEP_ARGS
RQ_BX           equ 2
RQ_CX           equ 4
RQ_DX           equ 6
RQ_ARGS         equ 8               ; offset of the request's argument records
RQ_ARGC         equ 10              ; their number
RQ_OUT          equ 12              ; from here on written by the host
RQ_RESULT       equ 12              ; BX as the entry call returned it
RQ_FLAGS        equ 14              ; the low byte of the flags: CF, PF, AF, ZF, SF
RQ_SS           equ 16
RQ_SP           equ 18
RQ_DS           equ 20
RQ_BP           equ 22
RQ_ES           equ 24
RQ_LOG          equ 26              ; index of the request's first service call
RQ_SERVICES     equ 28              ; number of its service calls
RQ_DELIVERED    equ 30              ; 1 when ReturnResult was called
RQ_TYPE         equ 32              ; AL of ReturnResult
RQ_VALUE        equ 34              ; BX of ReturnResult
RQ_SIZE         equ 36              ; CX of ReturnResult
RQ_COPIED       equ 38              ; bytes of the result copied to the request's data slot
RQ_PUSHED       equ 40              ; argument records that found room on the argument stack
RQ_DONE         equ 42              ; 1 once the entry call has returned
OPT_KEEP_ARGS   equ 1               ; push onto the argument stack as the last request left it

; An argument record: a descriptor to push, with the bytes it points at.
AR_TYPE         equ 0               ; byte: the descriptor's type byte
AR_KIND         equ 1               ; byte: KIND_VALUE or KIND_PAYLOAD
AR_WORD         equ 2               ; the descriptor's first word (what ArgumentWord answers)
AR_VALUE        equ 4               ; the value itself, or the payload's length
AR_PAYLOAD      equ 6
KIND_VALUE      equ 0
KIND_PAYLOAD    equ 1               ; the payload goes to the value area; the value is its address
ARG_RECORDS     equ 5000h           ; where the driver puts the argument records
ARG_RECORDS_END equ 6000h

; The service log.
LOG             equ 6000h
LOG_SIZE        equ 32
LOG_CAPACITY    equ 128
NO_LOG          equ 0FFFFh
LG_SI           equ 0
LG_AX           equ 2
LG_BX           equ 4
LG_CX           equ 6
LG_DX           equ 8
LG_DS           equ 10
LG_ES           equ 12
LG_SS           equ 14
LG_SP           equ 16              ; at entry: it addresses the return address
LG_BP           equ 18
LG_RET_IP       equ 20              ; the return address the far call pushed
LG_RET_CS       equ 22
LG_BX_OUT       equ 24
LG_REQUEST      equ 26

SCRATCH         equ 8000h           ; the driver's own data, up to DATA_SLOTS
DATA_SLOTS      equ 0C000h          ; 256 bytes per request: the data of its delivered result
SLOT_SIZE       equ 256

; ---- Entry ---------------------------------------------------------------------------------

Main:
        jmp     short Start
        nop

; Checked by the driver: "DH", then the offsets it writes to and reads from.
Header:
        db      'DH'
        dw      REQUEST_COUNT, REQUESTS, REQUEST_SIZE, MAX_REQUESTS
        dw      ARG_RECORDS, ARG_RECORDS_END, LOG, LOG_SIZE, LOG_CAPACITY
        dw      DATA_SLOTS, SCRATCH, ARG_STACK, VALUE_AREA, MISSING_ARG, REQUEST_BP
HeaderEnd:

Start:
        push    bp
        push    si
        push    di
        push    ds
        push    es
        cld
        mov     [cs:HostData], ds
        cmp     word [Loaded], 1
        je      .serve
        call    LoadLibrary
        test    ax, ax
        jnz     .done
.serve:
        call    ServeRequests
        xor     ax, ax
.done:
        pop     es
        pop     ds
        pop     di
        pop     si
        pop     bp
        retf

; ---- Loading the library and catching the hand-over ------------------------------------------

; Out: AX = 0 attached, 1 load failed, 2 the library ended. DS = host data.
LoadLibrary:
        mov     word [CONTROL_BLOCK + CB_SIGNATURE], SIGNATURE
        mov     word [CONTROL_BLOCK + CB_SERVICE_OFFSET], HostService
        mov     [CONTROL_BLOCK + CB_SERVICE_SEGMENT], cs
        ; The library hands over with a far return at the stack position in the control block:
        ; leave the address of HandOver there, on our own stack.
        push    cs
        mov     ax, HandOver
        push    ax
        mov     [CONTROL_BLOCK + CB_STACK_POINTER], sp
        mov     [CONTROL_BLOCK + CB_STACK_SEGMENT], ss
        mov     [WaitingSP], sp
        ; DOS builds the child's terminate address from the INT 22h vector.
        mov     dx, CONTROL_BLOCK
        mov     ax, 2522h
        int     21h
        ; Load and execute. DOS 2 keeps no registers across it, not even SS:SP.
        mov     [cs:HostSS], ss
        mov     [cs:HostSP], sp
        push    ds
        pop     es
        mov     bx, EXEC_BLOCK
        mov     dx, PROGRAM_NAME
        mov     ax, 4B00h
        int     21h
        ; Only a failed load, or a library that ended, comes back here.
        cli
        mov     ss, [cs:HostSS]
        mov     sp, [cs:HostSP]
        sti
        mov     ds, [cs:HostData]
        mov     [ExecError], ax
        mov     ax, 1
        jc      .drop
        inc     ax
.drop:
        add     sp, 4                   ; the hand-over address nobody took
        ret

; The library returns here instead of to LoadLibrary's INT 21h, on our stack exactly where
; LoadLibrary stood before it pushed the hand-over address. BX = entry offset, CX = library
; data segment, DX = library stack pointer, DS = CX, ES:DI = the control block.
HandOver:
        mov     ax, ds
        mov     ds, [cs:HostData]
        mov     [HandOverDS], ax
        mov     [HandOverBX], bx
        mov     [HandOverCX], cx
        mov     [HandOverDX], dx
        mov     [HandOverES], es
        mov     [HandOverDI], di
        mov     [HandOverSS], ss
        mov     [HandOverSP], sp
        mov     [cs:LibraryEntry], bx
        ; The library is DOS's current process now: its PSP, and its code right after it.
        mov     ah, 62h
        int     21h
        mov     [LibraryPsp], bx
        add     bx, 10h
        mov     [LibraryCode], bx
        mov     [cs:LibraryEntry + 2], bx
        mov     word [ArgCount], 0
        mov     word [ValueTop], VALUE_AREA
        mov     word [Loaded], 1
        xor     ax, ax
        ret

; ---- The request list ------------------------------------------------------------------------

ServeRequests:
        mov     word [LogCount], 0
        mov     word [CurrentIndex], 0
        mov     cx, [REQUEST_COUNT]
        cmp     cx, MAX_REQUESTS
        jbe     .counted
        mov     cx, MAX_REQUESTS
.counted:
        mov     si, REQUESTS
.next:
        jcxz    .done
        push    cx
        push    si
        call    ServeRequest
        pop     si
        pop     cx
        add     si, REQUEST_SIZE
        inc     word [CurrentIndex]
        dec     cx
        jmp     .next
.done:
        ret

; In: SI = the request record. Pushes its arguments and makes the entry call.
ServeRequest:
        mov     [CurrentRecord], si
        push    ds
        pop     es
        lea     di, [si + RQ_OUT]
        mov     cx, (REQUEST_SIZE - RQ_OUT) / 2
        xor     ax, ax
        rep     stosw
        test    byte [si + RQ_OPTIONS], OPT_KEEP_ARGS
        jnz     .push
        mov     word [ArgCount], 0
        mov     word [ValueTop], VALUE_AREA
.push:
        call    PushArguments
        mov     si, [CurrentRecord]
        mov     ax, [LogCount]
        mov     [si + RQ_LOG], ax

        ; The entry call: ES = our data.
        mov     al, [si + RQ_CODE]
        mov     bx, [si + RQ_BX]
        mov     cx, [si + RQ_CX]
        mov     dx, [si + RQ_DX]
        ENTRY_CALL Returned, LibraryEntry, [HandOverCX], [HandOverDX]
        mov     ds, [cs:HostData]
        push    ds
        pop     es
        mov     di, [CurrentRecord]
        mov     ax, [cs:Returned + EntryCall.BX]
        mov     [di + RQ_RESULT], ax
        mov     al, [cs:Returned + EntryCall.Flags]
        xor     ah, ah
        mov     [di + RQ_FLAGS], ax
        mov     ax, [cs:Returned + EntryCall.SS]
        mov     [di + RQ_SS], ax
        mov     ax, [cs:Returned + EntryCall.SP]
        mov     [di + RQ_SP], ax
        mov     ax, [cs:Returned + EntryCall.DS]
        mov     [di + RQ_DS], ax
        mov     ax, [cs:Returned + EntryCall.BP]
        mov     [di + RQ_BP], ax
        mov     ax, [cs:Returned + EntryCall.ES]
        mov     [di + RQ_ES], ax
        mov     ax, [LogCount]
        sub     ax, [di + RQ_LOG]
        mov     [di + RQ_SERVICES], ax
        mov     word [di + RQ_DONE], 1
        ret

; In: SI = the request record, DS = ES = host data. Pushes its argument records in order.
PushArguments:
        mov     cx, [si + RQ_ARGC]
        mov     bx, [si + RQ_ARGS]
.next:
        jcxz    .done
        push    cx
        mov     dx, [bx + AR_VALUE]
        lea     si, [bx + AR_PAYLOAD]
        cmp     byte [bx + AR_KIND], KIND_PAYLOAD
        jne     .value
        add     si, dx                  ; the next record follows the payload
        push    si
        mov     cx, dx
        lea     si, [bx + AR_PAYLOAD]
        call    StoreBytes
        pop     si
        jc      .skip
        mov     dx, ax
.value:
        mov     al, [bx + AR_TYPE]
        mov     cx, [bx + AR_WORD]
        call    PushDescriptor
        jc      .skip
        mov     di, [CurrentRecord]
        inc     word [di + RQ_PUSHED]
.skip:
        mov     bx, si
        pop     cx
        dec     cx
        jmp     .next
.done:
        ret

; In: DS:SI = bytes, CX = their number, ES = host data. Copies them to the value area.
; Out: AX = their address; CF set (nothing copied) when they do not fit. Uses CX, SI, DI.
StoreBytes:
        mov     ax, VALUE_END
        sub     ax, [es:ValueTop]
        cmp     ax, cx
        jb      .full
        mov     di, [es:ValueTop]
        mov     ax, di
        rep     movsb
        mov     [es:ValueTop], di
        clc
        ret
.full:
        stc
        ret

; In: AL = type byte, DX = value, CX = first word; DS = ES = host data.
; Out: CF set when the argument stack is full. Uses DI.
PushDescriptor:
        mov     di, [ArgCount]
        cmp     di, ARG_CAPACITY
        jae     .full
        call    DescriptorAddress
        push    ax
        push    cx
        push    di
        xor     ax, ax
        mov     cx, DESCRIPTOR / 2
        rep     stosw
        pop     di
        pop     cx
        pop     ax
        mov     [di], cx
        mov     [di + DESCRIPTOR_VALUE], dx
        mov     [di + DESCRIPTOR_TYPE], al
        inc     word [ArgCount]
        clc
        ret
.full:
        stc
        ret

; In: DI = index on the argument stack (0 the deepest). Out: DI = the descriptor's address.
DescriptorAddress:
        shl     di, 1
        shl     di, 1
        shl     di, 1
        shl     di, 1
        add     di, ARG_STACK
        ret

; ---- HostService ---------------------------------------------------------------------------

; Called far by the library, on the library's stack: SI = service, DS = our data, ES = the
; library's data, AL/BX/CX by service. May change AX, BX, CX, DX, SI, DI, DS, ES and the flags;
; SS, SP and BP go back as they came.
HostService:
        push    bp
        mov     bp, sp                  ; [bp] the caller's BP, [bp+2] its return address
        push    ds                      ; [bp-2]
        push    ax                      ; [bp-4]
        cld
        mov     ds, [cs:HostData]
        mov     [ServiceES], es
        push    ds
        pop     es
        mov     di, NO_LOG
        cmp     word [LogCount], LOG_CAPACITY
        jae     .logged
        mov     di, [LogCount]
        shl     di, 1
        shl     di, 1
        shl     di, 1
        shl     di, 1
        shl     di, 1
        add     di, LOG
        mov     [di + LG_SI], si
        mov     ax, [bp - 4]
        mov     [di + LG_AX], ax
        mov     [di + LG_BX], bx
        mov     [di + LG_CX], cx
        mov     [di + LG_DX], dx
        mov     ax, [bp - 2]
        mov     [di + LG_DS], ax
        mov     ax, [ServiceES]
        mov     [di + LG_ES], ax
        mov     [di + LG_SS], ss
        lea     ax, [bp + 2]
        mov     [di + LG_SP], ax
        mov     ax, [bp]
        mov     [di + LG_BP], ax
        mov     ax, [bp + 2]
        mov     [di + LG_RET_IP], ax
        mov     ax, [bp + 4]
        mov     [di + LG_RET_CS], ax
        mov     ax, [CurrentIndex]
        mov     [di + LG_REQUEST], ax
.logged:
        mov     [CurrentLog], di
        inc     word [LogCount]
        pop     ax
        add     sp, 2
        cmp     si, SVC_RETURN
        je      .return
        cmp     si, SVC_RELEASE
        je      .release
        cmp     si, SVC_LOCATE
        je      .locate
        cmp     si, SVC_WORD
        je      .word
        jmp     .finish
.return:
        call    ReturnResult
        jmp     .finish
.release:
        sub     [ArgCount], cx
        ja      .finish
        mov     word [ArgCount], 0      ; released more than there were, or all of them
        mov     word [ValueTop], VALUE_AREA
        jmp     .finish
.locate:
        mov     di, [ArgCount]
        cmp     bx, di
        jae     .missing
        dec     di
        sub     di, bx
        call    DescriptorAddress
        mov     bx, di
        jmp     .finish
.missing:
        mov     bx, MISSING_ARG
        jmp     .finish
.word:
        mov     bx, [bx]                ; our word for an argument: its first word
.finish:
        mov     di, [CurrentLog]
        cmp     di, NO_LOG
        je      .out
        mov     [di + LG_BX_OUT], bx
.out:
        pop     bp
        retf

; Service 2. In: AL = type, BX = the value or the library address of the data, CX = size.
; Keeps the result with the request and pushes it in place of the released arguments.
ReturnResult:
        mov     di, [CurrentRecord]
        mov     word [di + RQ_DELIVERED], 1
        xor     ah, ah
        mov     [di + RQ_TYPE], ax
        mov     [di + RQ_VALUE], bx
        mov     [di + RQ_SIZE], cx
        xor     dx, dx                  ; DX = bytes to copy
        cmp     al, TYPE_REAL
        je      .data
        cmp     al, TYPE_TEXT
        jne     .copied
.data:
        mov     dx, cx
        cmp     dx, SLOT_SIZE
        jbe     .copy
        mov     dx, SLOT_SIZE
.copy:
        push    ax
        mov     di, [CurrentIndex]      ; the request's slot: DATA_SLOTS + 256 * index
        mov     ax, di
        mov     ah, al
        xor     al, al
        add     ax, DATA_SLOTS
        mov     di, ax
        mov     si, bx
        mov     cx, dx
        push    ds
        mov     ds, [ServiceES]
        rep     movsb
        pop     ds
        pop     ax
.copied:
        mov     di, [CurrentRecord]
        mov     [di + RQ_COPIED], dx
        cmp     word [ArgCount], ARG_CAPACITY
        jae     .done
        cmp     al, TYPE_REAL
        jne     .text
        cmp     dx, 8
        jne     .plain
        mov     cx, 8
        jmp     .store
.text:
        cmp     al, TYPE_TEXT
        jne     .plain
        mov     cx, dx
        inc     cx                      ; with a terminator
.store:
        push    ax
        push    dx
        mov     si, [CurrentIndex]
        mov     ax, si
        mov     ah, al
        xor     al, al
        add     ax, DATA_SLOTS
        mov     si, ax
        add     si, dx
        mov     byte [si], 0            ; the terminator after the copied text
        mov     si, ax
        call    StoreBytes
        pop     cx                      ; the descriptor's first word: the data's size
        mov     dx, ax
        pop     ax
        jc      .done
        call    PushDescriptor
        ret
.plain:
        mov     dx, bx
        mov     cx, 2
        call    PushDescriptor
.done:
        ret

; ---- Variables in the code segment ---------------------------------------------------------

HostData        dw      0               ; our data segment, as the driver entered Main with it
HostSS          dw      0               ; our stack across load-and-execute
HostSP          dw      0
LibraryEntry    dw      0, 0            ; offset, segment
Returned:       times EntryCall_size db 0
