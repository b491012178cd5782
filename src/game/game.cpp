// The game's own components live in the area folders beside this file.
