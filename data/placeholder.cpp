// Defines a single function whose empty body does nothing.
void KorvalisPlaceholder() {}
