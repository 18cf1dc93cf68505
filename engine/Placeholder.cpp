// The engine lands with the frame slots, compositor and sequencer.
