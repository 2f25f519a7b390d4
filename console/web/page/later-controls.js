// The controls that the first screen does without: the size choice and the
// field for copying the link by hand. Laid out and painted with the page
// they would hold its first screen up, so they wait in the page's template
// and come into slots of their own size after it (see brimholt.css), and
// nothing moves when they come. A second call finds the template empty.

export function putInLaterControls(template) {
  for (const control of [...template.content.children]) {
    document.getElementById(control.dataset.slot).append(control);
  }
}
