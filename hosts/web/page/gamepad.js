// gamepad.js: a gamepad (the browser's standard mapping) as keys and mouse: D-pad and
// left stick the arrow keys, the right stick the pointer, A Enter or the left button,
// B Esc or the right button, Back Esc, Start the pause. Gamepads are read once a
// frame, and only while one is connected.
'use strict';

(function () {
  const program = window.TanglooInput;
  if (!navigator.getGamepads) return;
  const button = { a: 0, b: 1, back: 8, start: 9, up: 12, down: 13, left: 14, right: 15 };
  const arrows = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight' };
  const stickDirection = 0.5;  // a left stick this far over is an arrow key
  const deadZone = 0.15;       // a right stick this near the middle moves nothing
  const fullSpeed = 0.8;       // canvas widths a second at full deflection
  const repeatAfterMs = 400;   // arrows repeat while held, as a keyboard's keys do
  const repeatEveryMs = 80;

  let polling = false;
  let pointing = false;  // the right stick moved the pointer: A and B are its buttons
  let last = {};         // what was down at the last look
  let mouseButtons = 0;
  let lastFrame = 0;
  const repeats = {};    // arrow: when it next repeats

  function held(pad) {
    const down = (i) => pad.buttons[i] && pad.buttons[i].pressed;
    const [x = 0, y = 0] = pad.axes;
    return {
      a: down(button.a), b: down(button.b), back: down(button.back), start: down(button.start),
      up: down(button.up) || y < -stickDirection, down: down(button.down) || y > stickDirection,
      left: down(button.left) || x < -stickDirection, right: down(button.right) || x > stickDirection,
    };
  }

  function setMouseButton(bit, on) {
    const next = on ? mouseButtons | bit : mouseButtons & ~bit;
    if (next !== mouseButtons) program.buttons(mouseButtons = next);
  }

  function look(now) {
    const pads = [...navigator.getGamepads()].filter((pad) => pad && pad.connected);
    if (!pads.length) { polling = false; return; }
    const pad = pads[0];
    const state = held(pad);
    const pressed = (name) => state[name] && !last[name];
    const released = (name) => !state[name] && last[name];
    const seconds = lastFrame ? Math.min(0.1, (now - lastFrame) / 1000) : 0;
    lastFrame = now;

    if (pressed('start')) program.togglePause();
    if (program.running()) {
      program.wakeSound();
      for (const [name, code] of Object.entries(arrows)) {
        if (pressed(name)) {
          pointing = false;
          program.key(code, 0, 0);
          repeats[name] = now + repeatAfterMs;
        } else if (state[name] && now >= repeats[name]) {
          program.key(code, 0, 0);
          repeats[name] = now + repeatEveryMs;
        }
      }
      // The right stick: the further over, the faster, gently near the middle.
      const [, , rx = 0, ry = 0] = pad.axes;
      const speed = (v) => Math.abs(v) < deadZone ? 0 : Math.sign(v) * ((Math.abs(v) - deadZone) / (1 - deadZone)) ** 2;
      if (speed(rx) || speed(ry)) {
        pointing = true;
        program.pointerAt(program.pointer.x + speed(rx) * fullSpeed * seconds,
                          program.pointer.y + speed(ry) * fullSpeed * seconds * 4 / 3);
      }
      if (pointing) {
        if (pressed('a') || released('a')) setMouseButton(1, state.a);
        if (pressed('b') || released('b')) setMouseButton(2, state.b);
      } else {
        if (pressed('a')) program.key('Enter', 0, 0);
        if (pressed('b')) program.key('Escape', 0, 0);
      }
      if (pressed('back')) program.key('Escape', 0, 0);
    }
    last = state;
    requestAnimationFrame(look);
  }

  function startPolling() {
    if (polling) return;
    polling = true;
    lastFrame = 0;
    requestAnimationFrame(look);
  }
  window.addEventListener('gamepadconnected', startPolling);
  window.addEventListener('gamepaddisconnected', () => {
    // What the pad held is let go; the loop stops at its next look when none is left.
    last = {};
    if (mouseButtons) program.buttons(mouseButtons = 0);
  });
  // Connected before the page loaded (the browser tells only after a press).
  if ([...navigator.getGamepads()].some((pad) => pad && pad.connected)) startPolling();
})();
