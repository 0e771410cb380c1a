#ifndef RESOURCES_H
#define RESOURCES_H

// Registers the embedded style sheets, pictures and catalogues. They are
// compiled into the static core library, where no code refers to them, so
// the linker would leave them out of the program unless this is called
// before their first use. Calling it again does nothing.
void initResources();

#endif // RESOURCES_H
