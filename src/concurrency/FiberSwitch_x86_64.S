/* Stack switch for x86-64, System V ABI.
   Saved frame, from the saved stack pointer upwards:
     0: MXCSR (4 bytes), 4: x87 control word (2 bytes), padding
     8: r15, 16: r14, 24: r13, 32: r12, 40: rbx, 48: rbp, 56: return address */

/* endbr64 is a no-op on processors without indirect-branch tracking. */
#define BRANCH_TARGET endbr64

        .text

        .globl  snippora_switch_context
        .type   snippora_switch_context, @function
        .p2align 4
snippora_switch_context:
        .cfi_startproc
        BRANCH_TARGET
        pushq   %rbp
        .cfi_adjust_cfa_offset 8
        pushq   %rbx
        .cfi_adjust_cfa_offset 8
        pushq   %r12
        .cfi_adjust_cfa_offset 8
        pushq   %r13
        .cfi_adjust_cfa_offset 8
        pushq   %r14
        .cfi_adjust_cfa_offset 8
        pushq   %r15
        .cfi_adjust_cfa_offset 8
        subq    $8, %rsp
        .cfi_adjust_cfa_offset 8
        stmxcsr (%rsp)
        fnstcw  4(%rsp)
        movq    %rsp, %r9
        movq    %rsp, (%rdi)
        /* From here on we run on the other stack. Loading the control registers is slow and they rarely
           differ between the two sides: each is loaded only when it differs from the one just saved (the
           side left is not resumed by anyone before this switch has returned). */
        movq    %rsi, %rsp
        movl    (%rsp), %eax
        cmpl    (%r9), %eax
        je      1f
        ldmxcsr (%rsp)
1:      movw    4(%rsp), %ax
        cmpw    4(%r9), %ax
        je      2f
        fldcw   4(%rsp)
2:      addq    $8, %rsp
        .cfi_adjust_cfa_offset -8
        popq    %r15
        .cfi_adjust_cfa_offset -8
        popq    %r14
        .cfi_adjust_cfa_offset -8
        popq    %r13
        .cfi_adjust_cfa_offset -8
        popq    %r12
        .cfi_adjust_cfa_offset -8
        popq    %rbx
        .cfi_adjust_cfa_offset -8
        popq    %rbp
        .cfi_adjust_cfa_offset -8
        /* An indirect jump instead of ret: a ret here would always be mispredicted (the return-address
           predictor holds the caller on the old stack), while the jump's target is predicted from the path
           that led to it. The resume point follows a call and has no endbr64, hence notrack. */
        popq    %rcx
        .cfi_adjust_cfa_offset -8
        .cfi_register rip, rcx
        movq    %rdx, %rax
        notrack jmp *%rcx
        .cfi_endproc
        .size   snippora_switch_context, .-snippora_switch_context

/* Reached by the ret of the first switch onto a new stack, with the stack pointer 16-byte aligned.
   r12 holds the argument, r13 the entry routine, rax the value passed by the switch. */
        .globl  snippora_fiber_trampoline
        .type   snippora_fiber_trampoline, @function
        .p2align 4
snippora_fiber_trampoline:
        .cfi_startproc
        .cfi_undefined rip
        BRANCH_TARGET
        xorl    %ebp, %ebp
        movq    %r12, %rdi
        movq    %rax, %rsi
        callq   *%r13
        ud2
        .cfi_endproc
        .size   snippora_fiber_trampoline, .-snippora_fiber_trampoline

        .section .note.GNU-stack,"",@progbits

/* This file supports indirect-branch tracking (every entry starts with endbr64). Shadow stacks are not
   declared: a stack switch changes return addresses behind the shadow stack's back. */
        .section .note.gnu.property,"a"
        .p2align 3
        .long   4               /* name size */
        .long   16              /* descriptor size */
        .long   5               /* NT_GNU_PROPERTY_TYPE_0 */
        .asciz  "GNU"
        .long   0xc0000002      /* GNU_PROPERTY_X86_FEATURE_1_AND */
        .long   4
        .long   1               /* GNU_PROPERTY_X86_FEATURE_1_IBT */
        .p2align 3
