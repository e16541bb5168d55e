/* An outside program of the C interface: a few results checked against their stored bytes. */

#include <decreal.h>
#include <stdio.h>
#include <string.h>

static int failures = 0;

/* The bytes are compared only once the status has matched, so a failed call counts as wrong
   whatever it left in r. */
static void expect(int status, const uint8_t r[8], const uint8_t bytes[8], const char* what) {
    char text[DECREAL_EXACT_TEXT_SIZE];
    if (status == DECREAL_OK && memcmp(r, bytes, 8) == 0) return;
    decreal_to_text(r, text, sizeof text);
    printf("wrong: %s gives status %d, %s\n", what, status, text);
    ++failures;
}

int main(void) {
    static const uint8_t root2[8] = {0xC1, 0x14, 0x14, 0x21, 0x35, 0x62, 0x37, 0x31};
    static const uint8_t third[8] = {0xC0, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33};
    uint8_t two[8], three[8], r[8];
    decreal_from_int(2, two);
    decreal_from_int(3, three);
    /* expect takes r as a pointer and reads it after the call has filled it, whichever argument is
       evaluated first. */
    expect(decreal_sqrt(two, r), r, root2, "sqrt 2");
    /* The text has 17 decimals and the stored form 14 digits: the trailing 999 is cut off, not
       rounded up. */
    expect(decreal_from_text("0.33333333333333999", 19, r), r, third, "text of a third");
    if (decreal_divide(two, r, NULL) != DECREAL_INVALID) {
        printf("wrong: a null result area is not refused\n");
        ++failures;
    }
    if (failures == 0) printf("C consumer: ok (%s)\n", decreal_version());
    return failures == 0 ? 0 : 1;
}
