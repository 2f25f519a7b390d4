// The page's modules from one entry, which the build bundles into one
// script: the page around the program, and its files kept for offline play.
// The program's own script comes after it and finds the page.

import "./page.js";
import { keepForOffline } from "./offline.js";

keepForOffline();
