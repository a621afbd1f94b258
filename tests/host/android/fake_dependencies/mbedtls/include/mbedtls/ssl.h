/* The header curl looks for; the stand-in declares nothing. */
