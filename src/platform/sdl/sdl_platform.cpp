// SDL 1.2 backend of the platform interface.
