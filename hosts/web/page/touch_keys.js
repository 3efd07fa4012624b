// touch_keys.js: keys on a touch screen: the system keyboard through a focused input
// whose every character goes to the program, and a bar of the keys a phone's
// keyboard lacks (Esc, F1, a held Alt, the arrows, Backspace, Enter).
'use strict';

(function () {
  const program = window.TanglooInput;
  const bar = document.getElementById('keys');
  const typing = document.getElementById('typing');
  const keyboardButton = document.getElementById('keyboard');
  const altButton = document.getElementById('alt');
  // Alt stays down this long after the key it was held for: the program reads the
  // shift state after the key, as it would while a finger is still on Alt.
  const altReleaseMs = 250;

  function showBar() {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    program.fit();
  }
  if (matchMedia('(any-pointer: coarse)').matches || navigator.maxTouchPoints > 0) showBar();
  window.addEventListener('touchstart', showBar, { passive: true });

  let altHeld = false;
  function holdAlt(on) {
    altHeld = on;
    altButton.setAttribute('aria-pressed', String(on));
    program.modifiers(on ? 8 : 0);
  }

  function key(code, character) {
    const bits = altHeld ? 8 : 0;
    program.key(code, character, bits);
    if (altHeld) {
      altHeld = false;
      altButton.setAttribute('aria-pressed', 'false');
      setTimeout(() => { if (!altHeld) program.modifiers(0); }, altReleaseMs);
    }
  }

  // The US key of a character, for the Alt combinations the games read by scan code.
  function codeOf(character) {
    if (/^[a-z]$/i.test(character)) return 'Key' + character.toUpperCase();
    if (/^[0-9]$/.test(character)) return 'Digit' + character;
    return character === ' ' ? 'Space' : '';
  }

  function typeText(text) {
    for (const character of text) {
      if (character === '\n') key('Enter', 0);
      else key(codeOf(character), character.codePointAt(0));
    }
  }

  // A touch keeps the focus where it is (the system keyboard stays up).
  bar.addEventListener('pointerdown', (event) => { if (event.target !== typing) event.preventDefault(); });
  bar.addEventListener('mousedown', (event) => { if (event.target !== typing) event.preventDefault(); });
  for (const button of bar.querySelectorAll('button[data-code]'))
    button.addEventListener('click', () => key(button.dataset.code, 0));
  altButton.addEventListener('click', () => holdAlt(!altHeld));
  keyboardButton.addEventListener('click', () => {
    if (document.activeElement === typing) typing.blur();
    else typing.focus();
  });
  typing.addEventListener('focus', () => keyboardButton.setAttribute('aria-pressed', 'true'));
  typing.addEventListener('blur', () => keyboardButton.setAttribute('aria-pressed', 'false'));

  // What the keyboard wrote into the input since the last look goes to the program as
  // keys: Backspaces for what it took back, then the new characters. Words still being
  // composed (predictive keyboards) stay in the input until they are done.
  let typed = '';
  let composing = false;
  function emptyInput() {
    typing.value = '';
    typed = '';
  }
  typing.addEventListener('compositionstart', () => { composing = true; });
  typing.addEventListener('compositionend', () => {
    composing = false;
    setTimeout(() => { if (!composing) emptyInput(); }, 0);
  });
  typing.addEventListener('input', () => {
    const now = typing.value;
    let same = 0;
    while (same < typed.length && same < now.length && typed[same] === now[same]) ++same;
    for (let i = same; i < typed.length; ++i) key('Backspace', 0);
    typeText(now.slice(same));
    typed = now;
    if (!composing) emptyInput();
  });
  // Keys that come without a position (a phone keyboard's Enter and Backspace).
  const named = { Enter: 'Enter', Backspace: 'Backspace', Escape: 'Escape', Tab: 'Tab',
                  ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight', ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown' };
  typing.addEventListener('keydown', (event) => {
    if (event.code || !named[event.key] || event.isComposing) return;
    event.preventDefault();
    event.stopPropagation();
    key(named[event.key], 0);
  });
})();
