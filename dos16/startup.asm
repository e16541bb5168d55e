; DECREAL.EXE's own machine code: the start-up that DOS runs, the attachment to the host, the
; entry point that the host far-calls for each request, the Ctrl-Break handler, the far call that
; the compiled code makes through the Processor interface, and the program's MZ header.
;
; The compiled code is 32-bit code in 16-bit segments (gcc -m16): it reaches its data through DS,
; its stack through SS and ESP, and the destination of its string instructions through ES, so it
; runs only with DS = SS = ES = the data segment, the direction flag clear and the upper half of
; ESP zero. Its calls push 32-bit return addresses and pass doubleword arguments on the stack,
; and the calls to and from it here do the same (call dword, o32 ret). It keeps EBX, ESI, EDI and
; EBP across a call.

bits 16
cpu 386

%include "asm_constants.inc"         ; the host link's records and the register record

; From the linker script.
extern code_paragraphs          ; paragraphs of code: the data segment follows them
extern required_paragraphs      ; code and data segment: the size the memory check asks for
extern static_bytes             ; bytes of the data image that the file places right after the code
extern static_last              ; where the image's last byte goes in the data segment
extern data_paragraphs          ; the data segment's paragraphs: up to the stack top
extern bss_start, bss_bytes     ; zero-initialised data, at its place in the data segment
extern mz_last_page_bytes, mz_pages, mz_min_alloc
; From the C++ side (program.cpp).
extern decreal_stack_top        ; 0x0FFE, also stored at offset 6 of the PSP copy
extern decreal_version_message  ; offset of the version message in the data segment
extern DecrealMemoryMessage     ; in the code segment: the memory check runs before DS is set
extern DecrealInstance          ; the room of the library's instance, in the static data
extern DecrealAttach            ; (instance, code, data, psp, service offset, service segment)
extern DecrealEntry             ; (instance, registers)

global start, Dos16FarCall, Dos16FarCallForBX


section .note.GNU-stack noalloc noexec nowrite progbits

section .mz_header progbits alloc noexec
        db "MZ"
        dw mz_last_page_bytes           ; bytes in the last 512-byte page (0: a full page)
        dw mz_pages
        dw 0                            ; no relocations: the code finds its segments from CS
        dw 2                            ; header paragraphs
        dw mz_min_alloc
        dw 0xFFFF                       ; all DOS can give; the start-up shrinks the block
        dw code_paragraphs              ; SS:SP until the start-up sets its own
        dw decreal_stack_top
        dw 0                            ; checksum
        dw start                        ; CS:IP
        dw 0
        dw 0x1C                         ; the (empty) relocation table
        dw 0                            ; overlay
        times 32 - ($ - $$) db 0

section .text.startup_stub progbits alloc exec

; DOS starts the program here with DS = ES = PSP. BP keeps the PSP segment through the start-up
; (DOS keeps BP across its functions).
start:
        cli
        mov bp, ds
        mov bx, cs
        add bx, required_paragraphs
        jc .no_memory
        cmp bx, [PSP_MEMORY_TOP]
        jb .place_data
.no_memory:
        push cs
        pop ds
        mov dx, DecrealMemoryMessage
        mov ah, 0x09
        int 0x21
        jmp .end_through_psp

; The data image lies right after the code; it moves up behind the room for the PSP copy, from
; its last byte down, since the two places overlap.
.place_data:
        mov dx, cs                      ; DX: the data segment
        add dx, code_paragraphs
        mov ds, dx
        mov es, dx
        std
        mov si, static_bytes - 1
        mov di, static_last
        mov cx, static_bytes
        rep movsb
        cld
        mov di, bss_start
        mov cx, bss_bytes
        xor al, al
        rep stosb
        mov ds, bp                      ; the PSP in front of it
        xor si, si
        xor di, di
        mov cx, 128
        rep movsw
        mov ds, dx
        mov ss, dx
        mov sp, decreal_stack_top
        mov word [PSP_SEGMENT_BYTES], decreal_stack_top
        sti

        mov ax, 0x3000                  ; DOS 1 has no function 30h and leaves AL at 0
        int 0x21
        cmp al, 0
        jne .dos2
        mov dx, decreal_version_message
        mov ah, 0x09
        int 0x21
        jmp .end_through_psp

.dos2:
        push ds                         ; Ctrl-Break (interrupt 23h) does nothing from now on
        push cs
        pop ds
        mov dx, break_handler
        mov ax, 0x2523
        int 0x21
        pop ds

        ; The block ends with the data segment; a failed resize leaves it as it is.
        mov es, bp
        mov bx, ds
        sub bx, bp
        add bx, data_paragraphs
        mov ah, 0x4A
        int 0x21

        mov si, DecrealInstance
        call attach
        mov ax, 0x4C00                  ; no host: exit code 0
        int 0x21

; The DOS 1 way of ending: a far jump to the INT 20h at offset 0 of the PSP.
.end_through_psp:
        push bp
        push word 0
        retf

; SI: the room of the instance. Finds the control block through the terminate address of the
; PSP copy; without the signature it returns, otherwise it hands control to the host for good.
attach:
        les di, [PSP_TERMINATE]
        cmp word [es:di], SIGNATURE
        je .found
        ret
.found:
        push es
        push di
        movzx esp, sp
        movzx eax, word [es:di + CB_SERVICE_SEGMENT]
        push eax
        movzx eax, word [es:di + CB_SERVICE_OFFSET]
        push eax
        movzx eax, bp
        push eax
        mov ax, ds
        movzx eax, ax
        push eax
        mov ax, cs
        movzx eax, ax
        push eax
        movzx eax, si
        push eax
        mov ax, ds
        mov es, ax
        call dword DecrealAttach
        add sp, 6 * 4
        pop di
        pop es

        mov bx, entry
        mov cx, ss
        mov dx, sp
        cli
        mov ss, [es:di + CB_STACK_SEGMENT]
        mov sp, [es:di + CB_STACK_POINTER]
        sti
        retf

; Ctrl-Break: ignored.
break_handler:
        iret

; One request: AL the request code, BX, CX, DX its parameters, ES the host data segment, DS = SS
; the library's data segment. Returns BX the result code, CF set exactly when it is 0FFFFh, ES
; the library's data segment, and DS, SS, SP and BP as they came. The request runs on the
; caller's stack below the return address; the registers go to DecrealEntry as a record.
entry:
        push bp
        mov bp, sp
        sub sp, REG_SIZE
        mov [bp - REG_SIZE + REG_AX], ax
        mov [bp - REG_SIZE + REG_BX], bx
        mov [bp - REG_SIZE + REG_CX], cx
        mov [bp - REG_SIZE + REG_DX], dx
        mov [bp - REG_SIZE + REG_SI], si
        mov [bp - REG_SIZE + REG_DI], di
        mov ax, [bp]
        mov [bp - REG_SIZE + REG_BP], ax
        lea ax, [bp + 2]
        mov [bp - REG_SIZE + REG_SP], ax
        mov [bp - REG_SIZE + REG_CS], cs
        mov [bp - REG_SIZE + REG_DS], ds
        mov [bp - REG_SIZE + REG_ES], es
        mov [bp - REG_SIZE + REG_SS], ss
        mov word [bp - REG_SIZE + REG_IP], entry
        pushf
        pop word [bp - REG_SIZE + REG_FLAGS]
        mov ax, ds
        mov es, ax
        cld
        movzx esp, sp
        lea ax, [bp - REG_SIZE]
        movzx eax, ax
        push eax
        push dword DecrealInstance
        call dword DecrealEntry
        add sp, 2 * 4
        mov bx, [bp - REG_SIZE + REG_BX]
        mov es, [bp - REG_SIZE + REG_ES]
        mov ax, [bp - REG_SIZE + REG_FLAGS]
        mov sp, bp
        pop bp
        shr ax, 1                       ; CF: the record's carry
        retf

; The far calls' entry: the callee-saved registers pushed, BP at the arguments, and AX, BX, CX,
; DX, SI, DI, DS and ES loaded from the register record the first argument points to.
%macro LOAD_REGISTER_RECORD 0
        push ebp
        push ebx
        push esi
        push edi
        mov bp, sp                      ; [bp+16] return address, [bp+20] regs, [bp+24] target
        mov si, [bp + 20]
        mov ax, [si + REG_AX]
        mov bx, [si + REG_BX]
        mov cx, [si + REG_CX]
        mov dx, [si + REG_DX]
        mov di, [si + REG_DI]
        push word [si + REG_ES]
        push word [si + REG_DS]
        mov si, [si + REG_SI]
        pop ds
        pop es
%endmacro

; void Dos16FarCall(Registers* regs, uint32_t target, uint32_t interrupt), called from the
; compiled code. Loads AX, BX, CX, DX, SI, DI, DS and ES from the record and far-calls target
; (segment in the high word) on the current stack, after pushing the flags and clearing IF
; when interrupt is not 0, as INT does; then stores those registers and the flags back.
; The callee must keep SS, SP and BP.
Dos16FarCall:
        LOAD_REGISTER_RECORD
        cmp byte [bp + 28], 0
        je .call
        pushf
        cli
.call:
        call far [bp + 24]
        push ds
        push si
        push ss
        pop ds
        mov si, [bp + 20]
        mov [si + REG_AX], ax
        mov [si + REG_BX], bx
        mov [si + REG_CX], cx
        mov [si + REG_DX], dx
        mov [si + REG_DI], di
        pop word [si + REG_SI]
        pop word [si + REG_DS]
        mov [si + REG_ES], es
        pushf
        pop word [si + REG_FLAGS]
        push ds
        pop es
        cld
        pop edi
        pop esi
        pop ebx
        pop ebp
        o32 ret

; uint16_t Dos16FarCallForBX(const Registers* regs, uint32_t target): Dos16FarCall for a callee
; that answers in BX alone (the host's service routine): the same registers loaded, no flags
; pushed, and nothing stored back; gives back BX.
Dos16FarCallForBX:
        LOAD_REGISTER_RECORD
        call far [bp + 24]
        push ss
        pop ds
        push ss
        pop es
        cld
        movzx eax, bx
        pop edi
        pop esi
        pop ebx
        pop ebp
        o32 ret
