// gamepad.js: a gamepad (the browser's standard mapping) as the window maps a game
// controller: the D-pad as the arrow keys, repeating while held; on text screens the
// left stick as arrows, A as Enter and B as Esc; over a picture (the Jigsaw) the left
// stick steering the pointer and A and B as its buttons; the right stick always the
// pointer, Back Esc, Start the pause. Gamepads are read once a display frame, and
// only while one is connected.
'use strict';

(function () {
  const program = window.TanglooInput;
  if (!navigator.getGamepads) return;
  const button = { a: 0, b: 1, back: 8, start: 9, up: 12, down: 13, left: 14, right: 15 };
  const arrows = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight' };
  const deadZone = 8000 / 32767;      // a stick this near the middle is centred
  const arrowTravel = 16000 / 32767;  // and this far over is an arrow
  const crossingSeconds = 1;          // at full tilt the pointer crosses the picture
  // A held arrow repeats as the BIOS keyboard's does by default.
  const repeatAfterMs = 500;
  const repeatEveryMs = 1000 / 10.9;

  let polling = false;
  let last = {};          // buttons down at the last look
  let stickArrow = null;  // the left stick's arrow on a text screen
  let held = null;        // the arrow that repeats, and when next
  let repeatAt = 0;
  let mouseButtons = 0;
  let lastFrame = 0;

  function setMouseButton(bit, on) {
    const next = on ? mouseButtons | bit : mouseButtons & ~bit;
    if (next !== mouseButtons) program.buttons(mouseButtons = next);
  }

  function pressArrow(name, now) {
    program.key(arrows[name], 0, 0);
    held = name;
    repeatAt = now + repeatAfterMs;
  }

  // Slow near the centre for aiming, quick at the edge: the square of the tilt.
  function speed(value) {
    const travel = Math.abs(value);
    if (travel <= deadZone) return 0;
    const tilt = Math.min(1, (travel - deadZone) / (1 - deadZone));
    return Math.sign(value) * tilt * tilt / crossingSeconds;
  }

  function look(now) {
    const pads = [...navigator.getGamepads()].filter((pad) => pad && pad.connected);
    if (!pads.length) { polling = false; return; }
    const pad = pads[0];
    const down = (i) => Boolean(pad.buttons[i] && pad.buttons[i].pressed);
    const state = Object.fromEntries(Object.entries(button).map(([name, i]) => [name, down(i)]));
    const pressed = (name) => state[name] && !last[name];
    const released = (name) => !state[name] && last[name];
    const seconds = lastFrame ? Math.min(0.1, (now - lastFrame) / 1000) : 0;
    lastFrame = now;
    const [lx = 0, ly = 0, rx = 0, ry = 0] = pad.axes;
    const text = program.showingText();

    if (pressed('start')) program.togglePause();
    if (released('a')) setMouseButton(1, false);
    if (released('b')) setMouseButton(2, false);
    if (program.running()) {
      program.wakeSound();
      for (const name of Object.keys(arrows)) {
        if (pressed(name)) pressArrow(name, now);
        else if (released(name) && held === name) held = null;
      }
      // The left stick on a text screen: the arrow of its larger tilt, let go near
      // the centre.
      let arrow = null;
      if (text && Math.max(Math.abs(lx), Math.abs(ly)) > (stickArrow ? deadZone : arrowTravel))
        arrow = Math.abs(lx) >= Math.abs(ly) ? (lx < 0 ? 'left' : 'right') : (ly < 0 ? 'up' : 'down');
      if (arrow !== stickArrow) {
        if (stickArrow && held === stickArrow) held = null;
        stickArrow = arrow;
        if (arrow) pressArrow(arrow, now);
      }
      if (held && now >= repeatAt) {
        program.key(arrows[held], 0, 0);
        repeatAt = now + repeatEveryMs;
      }
      // Both sticks steer over a picture; on text screens only the right one.
      const x = Math.max(-1, Math.min(1, rx + (text ? 0 : lx))), y = Math.max(-1, Math.min(1, ry + (text ? 0 : ly)));
      if (speed(x) || speed(y))
        program.pointerAt(program.pointer.x + speed(x) * seconds, program.pointer.y + speed(y) * seconds);
      for (const [name, bit, key] of [['a', 1, 'Enter'], ['b', 2, 'Escape']]) {
        if (pressed(name) && text) program.key(key, 0, 0);
        else if (pressed(name)) setMouseButton(bit, true);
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
    held = stickArrow = null;
    if (mouseButtons) program.buttons(mouseButtons = 0);
  });
  // Connected before the page loaded (the browser tells only after a press).
  if ([...navigator.getGamepads()].some((pad) => pad && pad.connected)) startPolling();
})();
